/*
 * Builds the tutorial guide: a pointer sprite in the scene, a banner under the given screen, and a
 * ListTutorial component holding handles to both. Both objects start inactive. The banner's motion
 * is split in two: the animator controller built here picks a state from the integer "int", and
 * SlideByState turns that state's name and clip time into a position, so the state names must
 * match in both places.
 */
#include "content/TutorialBuilder.h"

#include "content/BattlePanelsKit.h"
#include "content/SlideByState.h"
#include "content/SortingLayers.h"
#include "screens/ListTutorial.h"
#include "screens/Tutorial.h"

#include "platform/Animator.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <memory>

namespace content {

namespace {

// "int" 1 slides the notice in and holds it; 0 slides it out again once it has been up.
std::shared_ptr<const platform::AnimatorController> noticeSlide(float seconds) {
    // A single frame at 1 / seconds frames a second makes one play last exactly that long: 0.35 s
    // gives about 2.86 frames a second. The time must not be zero.
    const platform::AnimationClip play{{"panel"}, 1.0f / seconds, false};
    platform::AnimatorController c;
    c.states = {{"Hidden", play}, {"Show", play}, {"Hide", play}};
    c.rules = {{"Show", [](const platform::Animator& a) { return a.getInteger("int") == 1; }},
               {"Hide", [](const platform::Animator& a) {
                    // Without the check on "Hidden", a notice that was never shown would enter
                    // "Hide", which starts from the open place.
                    return a.getInteger("int") == 0 && a.currentStateName() != "Hidden";
                }}};
    return std::make_shared<const platform::AnimatorController>(std::move(c));
}

platform::Object& buildPointer(platform::Scene& scene, const TutorialDef& def) {
    platform::Object& pointer = scene.createObject("TutorialPointer");
    pointer.transform().setLocalScale(glm::vec3(def.pointerScale, def.pointerScale, 1.0f));
    pointer.transform().setLocalRotation(def.pointerRotation);
    auto& sprite = pointer.addComponent<platform::SpriteRenderer>(def.pointerSprite);
    sprite.setSortingLayer(sorting::guides); // it must show wherever it points
    pointer.addComponent<Tutorial>();
    pointer.setActive(false);
    return pointer;
}

platform::Object& buildNotice(platform::Object& screen, int level, const TutorialDef& def) {
    const glm::vec2 open{0.0f, -def.noticeTop};
    // Measured from the top edge, up being positive: at the default height of 110 the centre waits
    // 110 above the edge, so the banner's bottom is 55 clear of it.
    const glm::vec2 closed{0.0f, def.noticeSize.y};
    platform::Object& notice = kit::box(screen, "TutorialNotify", {0.5f, 1.0f}, def.noticeSize, closed);
    auto& frame = notice.addComponent<platform::UiImage>("panel");
    frame.setBorder({16.0f, 16.0f, 16.0f, 16.0f});
    frame.setBorderScale(2.0f);
    // The banner must not catch touches meant for what lies under it.
    frame.setRaycastTarget(false);
    platform::Text& text = kit::label(notice, "Text", level == 2 ? def.level2Text : def.level1Text,
                                      def.noticeTextSize, {0.5f, 0.5f}, def.noticeSize, glm::vec2(0.0f));
    text.setColor(def.noticeColor);
    // Added before SlideByState, which reads this animator whenever it places the notice.
    notice.addComponent<platform::Animator>(noticeSlide(def.noticeSlideSeconds));
    notice.addComponent<SlideByState>(closed, open);
    notice.setActive(false);
    return notice;
}

} // namespace

void buildTutorial(platform::Scene& scene, platform::Object& screen, int level, const TutorialDef& def) {
    auto& guide = scene.createObject("ListTutorial").addComponent<ListTutorial>();
    guide.tutorial = buildPointer(scene, def).handle();
    guide.txtNotify = buildNotice(screen, level, def).handle();
}

} // namespace content
