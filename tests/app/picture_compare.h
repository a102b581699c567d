// Two pictures compared as a person would see them: the share of pixels that differ by more than a small
// step in any channel, so that rounding in a renderer does not count.
#pragma once
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <string>

namespace qm::test {

// Fails the test unless both pictures load, have one size, and at most 0.5 % of their pixels differ by more
// than 8 in a channel.
inline void expectPicturesMatch(const std::string& actualPath, const std::string& expectedPath) {
    int w = 0, h = 0, n = 0, gw = 0, gh = 0;
    uint8_t* actual = stbi_load(actualPath.c_str(), &w, &h, &n, 3);
    uint8_t* expected = stbi_load(expectedPath.c_str(), &gw, &gh, &n, 3);
    EXPECT_NE(actual, nullptr) << actualPath;
    EXPECT_NE(expected, nullptr) << expectedPath;
    if (actual == nullptr || expected == nullptr) {
        stbi_image_free(actual);
        stbi_image_free(expected);
        return;
    }
    EXPECT_EQ(w, gw) << expectedPath;
    EXPECT_EQ(h, gh) << expectedPath;
    int differing = 0;
    if (w == gw && h == gh)
        for (int i = 0; i < w * h; ++i)
            for (int c = 0; c < 3; ++c)
                if (std::abs(int{actual[i * 3 + c]} - int{expected[i * 3 + c]}) > 8) {
                    ++differing;
                    break;
                }
    stbi_image_free(actual);
    stbi_image_free(expected);
    EXPECT_LE(differing, w * h / 200) << expectedPath << ": " << differing << " of " << w * h << " pixels differ";
}

}  // namespace qm::test
