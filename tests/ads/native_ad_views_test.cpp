// The native advert views and the controller's native stack: what a card shows from an
// advert (texts kept when the advert has none, rating and price shown only when present,
// the text block beside the icon or not), the image cycles, and adverts handed out
// newest first with a waiting view served by the next load.
#include <gtest/gtest.h>

#include "../state/headless_game_fixture.h"
#include "ads/AdsController.h"
#include "ads/NativeAdItem.h"
#include "ads/NativeAdItemAdvance.h"
#include "app/Scenes.h"
#include "platform/ads/AdPictureText.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/render/SpriteLibrary.h"
#include "puzzle/LevelScene.h"

namespace {

// The card tests fill this fake advert's members directly, pass it to a view built by hand and
// read the view's texts, sprites and sizes, running frames where the pictures change with time.
// Left at its defaults it has no icon, no images, no rating and no price, which is how a test asks
// for the missing-part behaviour. The last test uses the controller and the house network instead,
// to check which loaded advert goes to which view.
class FakeNativeAd : public NativeAd {
 public:
  std::string headline = "Headline", body = "Body", cta = "Go", price;
  double rating = 0;
  std::optional<AdPicture> icon;
  std::vector<AdPicture> images;
  int registered = 0;

  std::string Headline() const override { return headline; }
  std::string Body() const override { return body; }
  std::string CallToAction() const override { return cta; }
  double StarRating() const override { return rating; }
  std::string Price() const override { return price; }
  std::optional<AdPicture> Icon() const override { return icon; }
  std::vector<AdPicture> Images() const override { return images; }
  void RegisterIconImageGameObject(GameObject&) override { ++registered; }
};

class NativeAdViewsTest : public HeadlessGameTest {
 protected:
  void SetUp() override {
    StartGame(7);
    OpenEmptyScene();
  }

  static Text* AddText(GameObject& parent, const char* name, const char* text) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    object->AddComponent<RectTransform>();
    auto* label = object->AddComponent<Text>();
    label->text = text;
    return label;
  }
  static Image* AddPicture(GameObject& parent, const char* name, Vector2 size) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    object->AddComponent<RectTransform>()->sizeDelta = size;
    return object->AddComponent<Image>();
  }

  // Builds a card with its text block at x 280 and 590 wide, so its right edge is at 870. The
  // offset of 400 differs from 280 on purpose of the checks: a block that was never moved can be
  // told from one placed beside the icon.
  NativeAdItemAdvance* MakeCard() {
    GameObject* card = GameObject::Create("Card");
    card->AddComponent<RectTransform>()->sizeDelta = {900, 460};
    auto* view = card->AddComponent<NativeAdItemAdvance>();
    view->txtTitle = AddText(*card, "Title", "old title");
    view->txtDescription = AddText(*card, "Description", "");
    view->txtCTA = AddText(*card, "Cta", "old call");
    view->txtRating = AddText(*card, "Rating", "");
    view->txtPrice = AddText(*card, "Price", "");
    view->icon = AddPicture(*card, "Icon", {100, 100});
    view->img = AddPicture(*card, "Img", {300, 200});
    GameObject* detail = GameObject::Create("Detail", &card->transform());
    view->detail = detail->AddComponent<RectTransform>();
    view->detail->SetAnchors({0, 0.5f});
    view->detail->anchoredPosition = {280, 0};
    view->detail->sizeDelta = {590, 400};
    view->detailOffset = 400;
    return view;
  }
};

TEST_F(NativeAdViewsTest, TheFullCardShowsWhatTheAdvertHasAndKeepsWhatItLacks) {
  NativeAdItemAdvance* card = MakeCard();
  auto ad = std::make_shared<FakeNativeAd>();
  ad->cta = "";
  ad->rating = 4.5;
  ad->icon = AdPicture{"icon/star", 128, 128};
  ad->images = {{"Backgrounds/111", 600, 300}, {"Backgrounds/112", 300, 600}};
  card->ShowNative(ad);
  EXPECT_EQ(card->txtTitle->text, "Headline");
  EXPECT_EQ(card->txtCTA->text, "old call") << "an empty call to action keeps the old text";
  EXPECT_EQ(card->txtRating->text, "4.5");
  EXPECT_TRUE(card->txtRating->gameObject().activeSelf());
  EXPECT_FALSE(card->txtPrice->gameObject().activeSelf());
  EXPECT_EQ(card->icon->sprite, "icon/star");
  EXPECT_EQ(ad->registered, 1);
  // With an icon the block starts at the offset, 400, and its width shrinks from 590 to 470, so
  // that 400 + 470 is still 870.
  EXPECT_FLOAT_EQ(card->detail->anchoredPosition.x, 400);
  EXPECT_FLOAT_EQ(card->detail->anchoredPosition.x + card->detail->sizeDelta.x, 870) << "the right edge stays";

  Frames(1);
  auto* area = card->img->gameObject().GetComponent<RectTransform>();
  EXPECT_EQ(card->img->sprite, "Backgrounds/111");
  EXPECT_FLOAT_EQ(area->sizeDelta.x, 400);  // 600 x 300 fitted to a height of 200
  EXPECT_FLOAT_EQ(area->sizeDelta.y, 200);
  // Pictures change every 3 s; the extra 0.1 s puts the check just past the first change.
  Seconds(3.1);
  EXPECT_EQ(card->img->sprite, "Backgrounds/112");
  // 300 x 600 fitted to a height of 200 gives 300 x 200 / 600 = 100. The height stays at 200, so a
  // later picture is fitted to the same height as the first.
  EXPECT_FLOAT_EQ(area->sizeDelta.x, 100);

  auto plain = std::make_shared<FakeNativeAd>();
  plain->price = "Free";
  card->ShowNative(plain);  // no icon, no rating: the block moves to the left edge
  EXPECT_FALSE(card->icon->gameObject().activeSelf());
  EXPECT_FALSE(card->txtRating->gameObject().activeSelf());
  EXPECT_EQ(card->txtPrice->text, "Free");
  // The block goes from 400 to 0 and widens from 470 to 870. The right edge is kept from one
  // advert to the next, so repeated shows do not make the block drift.
  EXPECT_FLOAT_EQ(card->detail->anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(card->detail->sizeDelta.x, 870);
}

TEST_F(NativeAdViewsTest, TheFullCardLogsItsTextsAndEachPictureAsAPngInBase64) {
  const auto blank = [](int width, int height) {
    SpriteArt art;
    art.bitmap = Bitmap::Blank(width, height);
    return art;
  };
  // The drawing functions hold their own copy of the lambda because the library may call them
  // later. The two sizes differ so that the pictures encode to different texts.
  SpriteLibrary::Register("test/icon", [blank] { return blank(4, 4); });
  SpriteLibrary::Register("test/image", [blank] { return blank(6, 3); });
  NativeAdItemAdvance* card = MakeCard();
  auto ad = std::make_shared<FakeNativeAd>();
  ad->rating = 4.5;
  ad->price = "Free";
  ad->icon = AdPicture{"test/icon", 4, 4};
  ad->images = {{"test/image", 6, 3}, {"test/icon", 4, 4}};
  // The capture starts after the card is built, so the exact list below holds only what ShowNative
  // logs.
  LogCapture log;
  card->ShowNative(ad);
  const std::string icon = AdPicturePngBase64(*ad->icon), image = AdPicturePngBase64(ad->images[0]);
  // Without this check and the next, the list could match even if no picture had been encoded or
  // the two had been mixed up.
  ASSERT_FALSE(icon.empty());
  EXPECT_NE(icon, image);
  // Images are numbered from 1, and the icon's picture is logged again when it is also among the
  // images.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"-------------------Native ad info: Headline Body Go 4.5 Free",
                                                   "Icon: " + icon, "Image 1: " + image, "Image 2: " + icon}));
  // The sprite registry is static, so the test pictures would otherwise still be there for later
  // tests.
  SpriteLibrary::Clear();
}

TEST_F(NativeAdViewsTest, TheBackKeyPutsTheTextBlockBackBesideTheIconOfEnabledCards) {
  NativeAdItemAdvance* card = MakeCard();
  NativeAdItemAdvance* hidden = MakeCard();
  Frames(1);
  card->ShowNative(std::make_shared<FakeNativeAd>());  // no icon: the block starts at the left edge
  hidden->ShowNative(std::make_shared<FakeNativeAd>());
  // Hidden only after it was given its advert, so both cards start with the block at 0 and only
  // the key press can make them differ.
  hidden->gameObject().SetActive(false);
  ASSERT_FLOAT_EQ(card->detail->anchoredPosition.x, 0);
  OnEscapeKey();
  // The block moves to the offset although this advert has no icon: the key does not look at the
  // advert.
  EXPECT_FLOAT_EQ(card->detail->anchoredPosition.x, 400);
  EXPECT_FLOAT_EQ(card->detail->anchoredPosition.x + card->detail->sizeDelta.x, 870) << "the right edge stays";
  EXPECT_FLOAT_EQ(hidden->detail->anchoredPosition.x, 0) << "a card that is not shown is left alone";
}

TEST_F(NativeAdViewsTest, TheCompactCardShowsTheIconOrCyclesTheImages) {
  GameObject* object = GameObject::Create("Compact");
  object->AddComponent<RectTransform>();
  auto* view = object->AddComponent<NativeAdItem>();
  view->icon = AddPicture(*object, "Icon", {120, 120});
  view->title = AddText(*object, "Title", "");
  Frames(1);

  auto withIcon = std::make_shared<FakeNativeAd>();
  withIcon->icon = AdPicture{"icon/star", 128, 128};
  withIcon->images = {{"a", 1, 1}, {"b", 1, 1}, {"c", 1, 1}};
  view->ShowNative(withIcon);
  // Seven seconds hold two changes of 3 s, so a running cycle would have replaced the icon by now.
  Seconds(7);
  EXPECT_EQ(view->icon->sprite, "icon/star") << "with an icon the images never cycle";
  EXPECT_EQ(view->title->text, "Headline");

  auto imagesOnly = std::make_shared<FakeNativeAd>();
  imagesOnly->images = {{"a", 1, 1}, {"b", 1, 1}};
  view->ShowNative(imagesOnly);
  Frames(1);
  EXPECT_EQ(view->icon->sprite, "a");
  Seconds(3.1);
  EXPECT_EQ(view->icon->sprite, "b");
  // 6.1 s after the start the second change is due, and with two images it wraps round to the
  // first.
  Seconds(3);
  EXPECT_EQ(view->icon->sprite, "a");
}

class NativeStackTest : public HeadlessGameTest {};

TEST_F(NativeStackTest, ThreeLoadedAdvertsGoNewestFirstAndAFourthViewWaitsForTheNextLoad) {
  StartGame(7);
  HouseAdNetwork& house = *Services::HouseAds();
  house.Behaviour().Of(EAdKind::Native).fill = 1;
  house.Behaviour().Of(EAdKind::Native).latency_s = 0.5f;
  OpenFirstScene([](Scene& scene) { BuildLevelScene(scene); });
  Seconds(2);
  AdsController& ads = *AdsController::Instance();
  // The loading screen's card has taken one and asked for one more.
  Seconds(1);
  ASSERT_EQ(ads.nativeAds.size(), 3u);
  // Handing out an advert asks for another; the longer delay keeps the new ones from arriving
  // before the checks on the four views.
  house.Behaviour().Of(EAdKind::Native).latency_s = 2;
  // A copy is needed because handing out takes adverts off the controller's list.
  const std::vector<std::shared_ptr<NativeAd>> loaded = ads.nativeAds;

  std::vector<NativeAdItem*> views;
  for (int i = 0; i < 4; ++i) {
    GameObject* object = GameObject::Create("View" + std::to_string(i));
    object->AddComponent<RectTransform>();
    views.push_back(object->AddComponent<NativeAdItem>());
    ads.ShowNativeAd(*views.back());
  }
  // The newest advert is at the back of the list, so the first view gets index 2 and the third
  // gets index 0.
  EXPECT_EQ(views[0]->nativeAd, loaded[2]);
  EXPECT_EQ(views[1]->nativeAd, loaded[1]);
  EXPECT_EQ(views[2]->nativeAd, loaded[0]);
  EXPECT_FALSE(views[3]->adLoaded) << "nothing left: it waits";
  // Just longer than the 2 s load delay, so the first new load has arrived and gone to the waiting
  // view.
  Seconds(2.2);
  EXPECT_TRUE(views[3]->adLoaded) << "served by the next load";
}

}  // namespace
