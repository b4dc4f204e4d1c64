/*
 * Rows of 32-bit pixels are blended over screen pixels in place, with integer rounding chosen to
 * match SDL's own. Each of the two row functions handles groups of four with SSE2 where it is
 * available, then finishes the remaining pixels one by one, or the whole row without SSE2. The
 * vector and scalar paths must give identical results, or a pixel's colour would depend on its
 * place in the row. A change to the arithmetic of one therefore has to be made in the other.
 */
#include "platform/detail/BlendRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::detail {

namespace {

std::uint32_t channel(std::uint32_t v, int shift) {
    return (v >> shift) & 0xffu;
}

// Colour 200 at alpha 128 over 100 gives (200 * 128 >> 8) + (100 * 127 >> 8) = 100 + 49 = 149. The
// shares add up to at most 254, so no lane spills into the next.
std::uint32_t blendPixel(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    const std::uint32_t keep = 255u - a;
    auto lane = [&](int shift, std::uint32_t own, std::uint32_t share) {
        return (((own * share) >> 8) + ((channel(d, shift) * keep) >> 8)) << shift;
    };
    const std::uint32_t mixed =
        lane(24, a, 255u) | lane(16, channel(s, 16), a) | lane(8, channel(s, 8), a) | lane(0, s & 0xffu, a);
    // The ends need their own cases because shifting by 8 divides by 256: at alpha 255 a channel
    // of 200 would come out as 199, and at alpha 0 a screen value of 100 would become 99.
    return a == 0 ? d : a == 255 ? s : mixed;
}

std::uint32_t tintedPixel(std::uint32_t s, std::uint32_t d, Tint t) {
    // The rounding after every division is part of the result, so the order of steps matters. With
    // source alpha 255, tint alpha 128 and colour tint 128, a channel of 200 over 100 goes 200 to
    // 100 to 50, then adds 127 * 100 / 255 = 49, giving 99.
    const std::uint32_t a = (s >> 24) * t.a / 255;
    auto lane = [&](int shift, std::uint32_t tint) {
        const std::uint32_t own = channel(s, shift) * tint / 255 * a / 255;
        return (own + (255u - a) * channel(d, shift) / 255) << shift;
    };
    return lane(16, t.r) | lane(8, t.g) | lane(0, t.b);
}

#if defined(__SSE2__)
// x / 255 rounded down, exact for every product of two bytes.
__m128i div255(__m128i x) {
    // For example, 254 gives 255 >> 8 = 0, 255 gives 256 >> 8 = 1, and the largest product, 65025,
    // gives (65025 + 1 + 254) >> 8 = 255. No sum exceeds 16 bits.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

} // namespace

void blendRow(const std::uint32_t* from, std::uint32_t* onto, int n) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel in a 16-bit lane; runs of clear or solid pixels (most of
    // a picture of tiles) are skipped or copied whole.
    const __m128i zero = _mm_setzero_si128();
    const __m128i solid = _mm_set1_epi32(255);
    // Or-ing this into the alpha turns the fourth lane's factor into 255, the share blendPixel
    // gives to alpha itself.
    const __m128i fourth = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i bytes = _mm_set1_epi16(255);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        const __m128i opaque = _mm_cmpeq_epi32(a, solid);
        if (_mm_movemask_epi8(clear) == 0xffff) {
            continue;
        }
        auto* to = reinterpret_cast<__m128i*>(onto + i);
        if (_mm_movemask_epi8(opaque) == 0xffff) {
            _mm_storeu_si128(to, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(to);
        // The alpha is doubled into both 16-bit halves of its pixel; the unpacking below doubles
        // it again, so that all four channel lanes hold it.
        const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        auto half = [&](__m128i sp, __m128i dp, __m128i ap) {
            const __m128i own = _mm_srli_epi16(_mm_mullo_epi16(sp, _mm_or_si128(ap, fourth)), 8);
            // For a byte, exclusive or with 255 equals 255 minus the value, which is `keep` in
            // blendPixel.
            const __m128i kept = _mm_srli_epi16(_mm_mullo_epi16(dp, _mm_xor_si128(ap, bytes)), 8);
            return _mm_add_epi16(own, kept);
        };
        const __m128i lo =
            half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a2, a2));
        const __m128i hi =
            half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a2, a2));
        const __m128i mixed = _mm_packus_epi16(lo, hi);
        const __m128i keep = _mm_or_si128(clear, opaque);
        // A group may mix clear, solid and partial pixels, so the masks pick the screen, the
        // picture or the blend for each one, as the last line of blendPixel does.
        const __m128i out = _mm_or_si128(_mm_andnot_si128(keep, mixed),
                                         _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s)));
        _mm_storeu_si128(to, out);
    }
#endif
    for (; i < n; ++i) {
        onto[i] = blendPixel(from[i], onto[i]);
    }
}

void tintedBlendRow(const std::uint32_t* from, std::uint32_t* onto, int n, Tint t) {
    int i = 0;
#if defined(__SSE2__)
    // Two pixels a half, channels in 16-bit lanes (blue, green, red, alpha); every division by 255
    // is the exact one, so the same whether a step changes anything or not.
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_set1_epi16(255);
    // Arguments run from the highest lane down, so blue ends up lowest, matching the unpacked
    // bytes. Tint values must not exceed 255, or the products would overflow their lanes.
    const __m128i tint = _mm_set_epi16(
        static_cast<short>(t.a), static_cast<short>(t.r), static_cast<short>(t.g), static_cast<short>(t.b),
        static_cast<short>(t.a), static_cast<short>(t.r), static_cast<short>(t.g), static_cast<short>(t.b));
    const __m128i noFourth = _mm_set1_epi32(0x00ffffff);
    auto half = [&](__m128i sp, __m128i dp) {
        // The tint comes first so that the alpha spread below already includes t.a, as in
        // tintedPixel.
        sp = div255(_mm_mullo_epi16(sp, tint));
        // The alpha of each pixel into all four of its lanes.
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sp, 0xff), 0xff);
        const __m128i own = div255(_mm_mullo_epi16(sp, a));
        return _mm_add_epi16(own, div255(_mm_mullo_epi16(_mm_sub_epi16(bytes, a), dp)));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        auto* to = reinterpret_cast<__m128i*>(onto + i);
        const __m128i d = _mm_loadu_si128(to);
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        // tintedPixel has no lane for the top byte and leaves it zero; the mask does the same
        // here.
        _mm_storeu_si128(to, _mm_and_si128(_mm_packus_epi16(lo, hi), noFourth));
    }
#endif
    for (; i < n; ++i) {
        onto[i] = tintedPixel(from[i], onto[i], t);
    }
}

} // namespace platform::detail
