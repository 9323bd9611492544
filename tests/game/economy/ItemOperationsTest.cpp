/*
 * Runs item grants and spends through a SaveController and checks four outcomes per case: the
 * returned flag, the count in the record, the change event and the stored text. The table-driven
 * test plants a stock in a fresh controller, saves it, performs one operation and, when the count
 * should have moved, reads it back through a second controller. Stock reaches into the record
 * directly, so these checks do not depend on GetItem, which reports something other than the
 * stored count for RemoveNail_Booster.
 */
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/KeyValueStore.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/economy/SaveController.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class ItemChanges : public engine::Component {
 public:
  // Keeps the calls in order, so comparing with a one-element list also catches an event raised
  // twice.
  void OnChange(ItemType type, int amount) { seen.emplace_back(type, amount); }
  std::vector<std::pair<ItemType, int>> seen;
};

// The stored count behind a type, whatever GetItem reports for it.
int& Stock(SaveData& data, ItemType type) {
  switch (type) {
    case ItemType::Gold: return data.gold;
    case ItemType::Gem: return data.gem;
    case ItemType::Wood: return data.wood;
    case ItemType::Undo_Booster: return data.undoRemain;
    case ItemType::RemoveNail_Booster: return data.removeNailBoostRemain;
    case ItemType::PreBooster_Bomb: return data.preBooster_Bomb;
    case ItemType::Stamina_Hard: return data.hardModeStaminaInfo->stamina;
    case ItemType::Stamina_Classic: return data.classicModeStaminaInfo->stamina;
    default: {
      // Types without a case, such as None, share this slot. It lives across calls, so the test
      // writes the starting stock before reading it back.
      static int none = 0;
      return none;
    }
  }
}

class ItemOperationsTest : public testing_support::EngineTest {
 protected:
  SaveController* NewRun() {
    // Destroying the old controller makes the next GetSaveData load from the store. Pointers from
    // an earlier NewRun are dead after this.
    if (saveObject) engine::Object::DestroyImmediate(saveObject);
    saveObject = engine::GameObject::Create("save");
    return saveObject->AddComponent<SaveController>();
  }
  engine::GameObject* saveObject = nullptr;
};

TEST_F(ItemOperationsTest, GrantsAndSpendsChangeTheStockSaveAtOnceAndSayWhatChanged) {
  enum Op { Add, Minus };
  struct Case {
    Op op;
    ItemType type;
    int stock, num;
    bool accepted;
    int after;
    bool event;
  };
  // Grants of zero or less are refused. INT_MAX - 1 plus 5 stops at INT_MAX, yet the event carries
  // the 5 asked for, not the 1 added. Spending too much is refused for Gem, Wood and
  // PreBooster_Bomb, but takes Undo_Booster and Stamina_Classic to 0 and reports the full 5.
  const Case cases[] = {
      {Add, ItemType::Gem, 0, 25, true, 25, true},
      {Add, ItemType::Wood, 10, 0, false, 10, false},
      {Add, ItemType::Gold, 5, -3, false, 5, false},
      {Add, ItemType::Gem, INT_MAX - 1, 5, true, INT_MAX, true},
      {Add, ItemType::Stamina_Hard, 5, 3, true, 8, true},
      {Add, ItemType::None, 0, 4, true, 0, true},
      {Minus, ItemType::Gem, 30, 10, true, 20, true},
      {Minus, ItemType::Gem, 30, 30, true, 0, true},
      {Minus, ItemType::Gem, 30, 31, false, 30, false},
      {Minus, ItemType::Gem, 30, -10, false, 30, false},
      {Minus, ItemType::Wood, 4, 5, false, 4, false},
      {Minus, ItemType::PreBooster_Bomb, 3, 4, false, 3, false},
      {Minus, ItemType::Gold, 7, 0, true, 7, false},
      {Minus, ItemType::Undo_Booster, 3, 5, true, 0, true},
      {Minus, ItemType::RemoveNail_Booster, 3, 1, true, 2, true},
      {Minus, ItemType::Stamina_Classic, 2, 5, true, 0, true},
  };
  auto* changes = engine::GameObject::Create("listener")->AddComponent<ItemChanges>();
  EventSystemServiceStatic::AddListener(changes, GameConstant::BatchEventName::OnChangeItemValue,
                                        EventDelegate::Bind(changes, &ItemChanges::OnChange));
  for (const Case& c : cases) {
    const std::string label = std::string(c.op == Add ? "AddItem(" : "MinusItem(") +
                              std::string(ItemTypeName(c.type)) + ", " + std::to_string(c.num) + ") on " +
                              std::to_string(c.stock);
    SaveController* save = NewRun();
    Stock(save->GetSaveData(), c.type) = c.stock;
    // Saving the planted stock first gives the later comparison a stored text that already holds
    // it.
    save->Save();
    const std::string before = engine::KeyValueStore::GetString("save");
    changes->seen.clear();

    const bool accepted = c.op == Add ? save->AddItem(c.type, c.num) : save->MinusItem(c.type, c.num);

    EXPECT_EQ(accepted, c.accepted) << label;
    EXPECT_EQ(Stock(save->GetSaveData(), c.type), c.after) << label;
    if (c.event) {
      EXPECT_EQ(changes->seen, (std::vector<std::pair<ItemType, int>>{{c.type, c.num}})) << label;
    } else {
      EXPECT_TRUE(changes->seen.empty()) << label;
    }
    // None lands here although it raises an event: its count stays 0, so the stored text must not
    // change.
    if (c.after == c.stock) {
      EXPECT_EQ(engine::KeyValueStore::GetString("save"), before) << label << ": nothing changed, nothing written";
    } else {
      EXPECT_EQ(Stock(NewRun()->GetSaveData(), c.type), c.after) << label << ": saved at once";
    }
  }
}

TEST_F(ItemOperationsTest, TheRemoveNailStockIsReadThroughTheBoosterCountOnly) {
  SaveController* save = NewRun();
  save->GetSaveData().removeNailBoostRemain = 4;
  EXPECT_EQ(save->GetItem(ItemType::RemoveNail_Booster), 0);
  save->GetSaveData().hardModeStaminaInfo->stamina = 2;
  EXPECT_EQ(save->GetItem(ItemType::Stamina_Hard), 2);
  EXPECT_EQ(save->GetItem(ItemType::None), 0);
}

}  // namespace
}  // namespace game
