// The store-review prompt the win popup asks for once at level 3: a rating opens the
// game's page, "Later" only closes, and it is never asked again.
#include <algorithm>

#include "platform/engine/Button.h"
#include "rewards/UIReviewPopup.h"
#include "state/PrefManager.h"
#include "win_fixture.h"

namespace {

UIReviewPopup* FindReview() { return FindObjectOfType<UIReviewPopup>(true); }

bool Logged(const LogCapture& log, const std::string& text) {
  const std::vector<std::string> texts = log.Texts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(WinPopupTest, ReviewPromptAtLevelThreeOpensThePageForARatingOnce) {
  Rewards({}, {}, {});
  PlayAndWin(3);
  Frames(2);
  UIReviewPopup* review = FindReview();
  ASSERT_NE(review, nullptr);
  ASSERT_TRUE(review->IsShown());
  Seconds(0.3);
  LogCapture log;
  ASSERT_TRUE(review->stars[3]->Click());
  review->stars[4]->Click();  // a second choice changes nothing
  EXPECT_EQ(review->rating, 4);
  Seconds(0.7);
  EXPECT_FALSE(review->IsShown());
  EXPECT_TRUE(Logged(log, std::string("OpenURL ") + UIReviewPopup::kProjectPage));
  EXPECT_EQ(PrefManager::GetInt("ShowRate", 0), 1);

  PlayAndWin(3);  // asked once only
  Frames(2);
  EXPECT_FALSE(review->IsShown());
}

TEST_F(WinPopupTest, ReviewPromptLaterOnlyCloses) {
  Rewards({}, {}, {});
  PlayAndWin(3);
  Frames(2);
  UIReviewPopup* review = FindReview();
  ASSERT_NE(review, nullptr);
  Seconds(0.3);
  LogCapture log;
  ASSERT_TRUE(review->laterBtn->Click());
  Seconds(0.3);
  EXPECT_FALSE(review->IsShown());
  EXPECT_EQ(review->rating, 0);
  EXPECT_FALSE(Logged(log, std::string("OpenURL ") + UIReviewPopup::kProjectPage));
}

}  // namespace
