#pragma once
// The native advert cards of the shell screens: the compact one (icon, title, text) on
// the coin popup and the full one (image, icon, title, text, rating, price, call to action) on
// the loading screen. Each asks the advert controller for an advert when it is shown and
// reads "Loading..." until one is in.
#include "platform/engine/Vector.h"

class NativeAdItem;
class NativeAdItemAdvance;
class Transform;

NativeAdItem* BuildNativeAdStrip(Transform& parent, Vector2 position);
NativeAdItemAdvance* BuildNativeAdCard(Transform& parent, Vector2 position);
