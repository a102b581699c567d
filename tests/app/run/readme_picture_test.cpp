// The README's picture of the sample adventure is the game's own drawing of that frame today: the script
// that makes it draws it again here, and the two must agree.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/app_test_support.h"
#include "tests/app/picture_compare.h"

namespace {

TEST(ReadmePicture, MatchesTheFrameItsScriptDraws) {
    qm::test::TempDir dir;
    const std::string shot = (dir.path / "sample.png").string();
    const std::string source = QM_SOURCE_DIR;
    const qm::test::RunResult r = qm::test::runHeadless(
        "'" + source + "/scripts/refresh-screenshot' '" + std::string(QM_BINARY_DIR) + "' '" + shot + "'", source);
    ASSERT_EQ(r.status, 0) << r.output;
    // scripts/refresh-screenshot makes docs/sample.png anew when the game's look changes on purpose.
    qm::test::expectPicturesMatch(shot, source + "/docs/sample.png");
}

}  // namespace
