/*
 * Makes a view's object open the advert's link and reports the impression on the first
 * registration only.
 */
#include "platform/ads/HouseNativeAd.h"

#include "platform/ads/HouseAdNetwork.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"

void HouseNativeAd::RegisterIconImageGameObject(GameObject& object) {
  Button* button = object.GetComponent<Button>();
  if (!button) button = object.AddComponent<Button>();
  // Views can be reused: without this, one tap would open the earlier advert's link too.
  button->onClick.RemoveOwner(&_network);
  button->onClick.Add(&_network, [network = &_network, ad = _ad] { network->OpenLink(ad); });
  if (_paid) return;
  _paid = true;
  _network.ReportPaid(EAdKind::Native, OnAdPaid);
}
