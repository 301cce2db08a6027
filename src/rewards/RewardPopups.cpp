/*
 * Builds the reward popups under one canvas and stores the built panels in the manager's fields,
 * except the review popup, whose result is not kept here.
 */
#include "rewards/RewardPopups.h"

#include "rewards/UIChestPopup.h"
#include "rewards/UICollectionPanel.h"
#include "rewards/UIClaimChestPopup.h"
#include "rewards/UINewSkinPopup.h"
#include "rewards/UIReviewPopup.h"
#include "rewards/SpinPopupBuilder.h"
#include "rewards/UISpinPopup.h"
#include "state/DontDestroyManager.h"

void BuildRewardPopups(DontDestroyManager& manager, Transform& canvas) {
  manager.ChestPopup = BuildChestPopup(canvas);
  manager.ClaimChestPopup = BuildClaimChestPopup(canvas);
  manager.NewSkinPopup = BuildNewSkinPopup(canvas);
  manager.CollectionPanel = BuildCollectionPanel(canvas);
  BuildReviewPopup(canvas);
  manager.SpinPopup = BuildSpinPopup(canvas);
}
