/*
 * Plays a parsed script against the running engine, one call of runFrame per frame and one of
 * finish after the last. next_ marks the first action not yet run and only moves forward, which
 * relies on the parser's sorting by frame. Any fault is stored as text in failure_, and that text
 * being non-empty is what stops further actions. A screenshot is the one action whose result is
 * known later, so it waits in pendingShot_ until a following call checks it.
 */
#include "app/ScriptRunner.h"

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Renderer.h"
#include "platform/ui/UiInput.h"

namespace {

// Gives a preference as text so that expect-pref can compare numbers and strings alike: a stored 5
// matches the argument 5. A script can also expect a missing key by writing (absent).
std::string prefText(platform::Prefs& prefs, const std::string& key) {
    if (!prefs.hasKey(key)) {
        return "(absent)";
    }
    // A key holds one kind: a text key reads as the default through getInt and vice versa.
    static const std::string marker = "\x01not-text";
    // The marker is a default no real text is expected to equal; getting it back means the key
    // holds no text, so it is read as a number.
    std::string text = prefs.getString(key, marker);
    if (text != marker) {
        return text;
    }
    return std::to_string(prefs.getInt(key, 0));
}

} // namespace

std::optional<ScriptRunner> ScriptRunner::load(const std::filesystem::path& file, std::string& error) {
    if (!platform::Files::isFile(file)) {
        error = "script " + file.string() + ": no such file";
        return std::nullopt;
    }
    // The size limit goes into the read itself, so an oversized file gives no text, just as an
    // unreadable one does.
    const std::optional<std::string> text = platform::Files::readAll(file, ScriptParser::maxBytes);
    if (!text) {
        error = "script " + file.string() + ": cannot be read or is larger than " +
                std::to_string(ScriptParser::maxBytes >> 20) + " MiB";
        return std::nullopt;
    }
    return parse(*text, file.string(), error);
}

std::optional<ScriptRunner> ScriptRunner::parse(const std::string& text, const std::string& source,
                                                std::string& error) {
    auto actions = ScriptParser::parse(text, source, error);
    if (!actions) {
        return std::nullopt;
    }
    ScriptRunner runner;
    runner.source_ = source;
    runner.actions_ = std::move(*actions);
    return runner;
}

void ScriptRunner::runFrame(platform::Engine& engine, std::int64_t frame) {
    checkScreenshot(engine);
    // Uses <= rather than ==, so actions of a frame that was passed over still run at the next
    // call. next_ moves on before the action runs, and a failure ends the loop before the
    // following one.
    while (!failed() && next_ < actions_.size() && actions_[next_].frame <= frame) {
        run(engine, actions_[next_++]);
    }
}

void ScriptRunner::finish(platform::Engine& engine) {
    checkScreenshot(engine);
}

// A picture asked for in one frame is drawn in that frame: by the next, it is written or it failed.
void ScriptRunner::checkScreenshot(platform::Engine& engine) {
    if (!pendingShot_ || failed()) {
        return;
    }
    // Copied before the reset, because fail still needs the action's line, frame and path.
    const Action shot = *pendingShot_;
    pendingShot_.reset();
    const platform::Renderer* renderer = engine.renderer();
    if (!renderer || renderer->screenshotPending() || !renderer->lastScreenshotOk()) {
        fail(shot, "screenshot: could not write " + shot.args[0]);
    }
}

void ScriptRunner::fail(const Action& a, const std::string& why) {
    failure_ = "script " + source_ + " line " + std::to_string(a.line) + " (frame " +
               std::to_string(a.frame) + "): " + why;
}

void ScriptRunner::run(platform::Engine& engine, const Action& a) {
    const auto& args = a.args;
    platform::Scene& scene = engine.scene();
    // Looks up an object by name and records the failure itself when there is none, so the caller
    // just returns on null.
    auto object = [&](const std::string& name) -> platform::Object* {
        platform::Object* o = scene.find(name);
        if (!o) {
            fail(a, "no active object named \"" + name + "\" in scene \"" + scene.name() + "\"");
        }
        return o;
    };
    if (a.verb == "key") {
        engine.input().pushKey(args[1], args[0] == "down");
    } else if (a.verb == "touch") {
        const auto phase = args[0] == "down" ? platform::TouchPhase::Began
                           : args[0] == "up" ? platform::TouchPhase::Ended
                                             : platform::TouchPhase::Moved;
        // stof can rely on the parser, which has already refused arguments that are not numbers.
        // Scripted touches all use id 0, so a script drives one finger.
        engine.input().pushTouch(0, phase, {std::stof(args[1]), std::stof(args[2])});
    } else if (a.verb == "tap" || a.verb == "press" || a.verb == "release" || a.verb == "drag") {
        platform::Object* o = object(args[0]);
        if (!o) {
            return;
        }
        bool ok = false;
        if (a.verb == "tap") {
            ok = platform::uiTap(scene, *o);
        } else if (a.verb == "press") {
            ok = platform::uiPress(scene, *o);
        } else if (a.verb == "release") {
            ok = platform::uiRelease(scene, *o);
        } else {
            ok = platform::uiDrag(scene, *o, {std::stof(args[1]), std::stof(args[2])});
        }
        if (!ok) {
            fail(a, a.verb + ": \"" + args[0] + "\" is not a user-interface object that takes it");
        }
    } else if (a.verb == "screenshot") {
        if (!engine.renderer()) {
            fail(a, "screenshot: nothing is drawn in this run");
            return;
        }
        // pendingShot_ has room for one request, so an earlier one is settled before this one
        // replaces it.
        checkScreenshot(engine);
        engine.renderer()->requestScreenshot(args[0]);
        pendingShot_ = a;
    } else if (a.verb == "expect-scene") {
        if (scene.name() != args[0]) {
            fail(a, "expected scene \"" + args[0] + "\" but it is \"" + scene.name() + "\"");
        }
    } else if (a.verb == "expect-pref") {
        const std::string actual = prefText(engine.prefs(), args[0]);
        if (actual != args[1]) {
            fail(a,
                 "expected pref \"" + args[0] + "\" to be \"" + args[1] + "\" but it is \"" + actual + "\"");
        }
    } else if (a.verb == "expect-objects") {
        const long n = static_cast<long>(scene.findWithTag(args[0]).size());
        const long want = std::stol(args[2]);
        // The parser lets only three operators through, so whatever is neither == nor <= is >=.
        // With 3 objects found, "<= 4" holds and "== 4" fails.
        const bool ok = args[1] == "==" ? n == want : args[1] == "<=" ? n <= want : n >= want;
        if (!ok) {
            fail(a, "expected objects tagged \"" + args[0] + "\" " + args[1] + " " + args[2] +
                        " but there are " + std::to_string(n));
        }
    } else if (a.verb == "expect-log") {
        if (!engine.log().contains(args[0])) {
            fail(a, "expected a log line containing \"" + args[0] + "\"");
        }
    } else if (a.verb == "quit") {
        // The loop in runFrame does not look for a quit, so actions due in the same frame but
        // listed later still run.
        engine.quit();
    }
}
