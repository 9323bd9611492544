/*
 * Checks that a shop tab reuses its row objects from one load to the next. The fixture supplies a
 * row template that counts the rows it makes, and the test compares the names on the active rows
 * with the items it loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ShopRowItemUi.h"
#include "game/ui/ShopTabController.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using engine::GameObject;

class ShopTabControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* go = GameObject::Create("List");
    tab = go->AddComponent<ShopTabController>();
    tab->rowHolder = GameObject::Create("Rows", go)->transform();
    tab->rowTemplate = [this](GameObject* parent) {
      ++made;
      return GameObject::Instantiate(
          "Row",
          [](GameObject& row) {
            auto* view = row.AddComponent<ShopRowItemUi>();
            GameObject* name = GameObject::Create("NameText", &row);
            name->AddComponent<engine::RectTransform>();
            // Shown() reads `nameText` on each active row without a null check, so the template
            // has to wire it.
            view->nameText = name->AddComponent<engine::Text>();
          },
          parent);
    };
  }

  static ShopTabItemData Tab(const std::vector<std::string>& names) {
    ShopTabItemData data;
    for (const std::string& name : names) {
      ShopItemData item;
      item.name = name;
      data.items.push_back(item);
    }
    return data;
  }
  // The names the shown rows read, in order; hidden rows are left out.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (const auto& row : tab->shopRows) {
      // Rows left over from a longer load stay in `shopRows` but are inactive, so activity decides
      // what counts as shown.
      if (row && row->gameObject()->activeSelf()) names.push_back(row->nameText->text);
    }
    return names;
  }

  ShopTabController* tab = nullptr;
  int made = 0;
};

// Each load shows the rows of the tab it was given, reusing the rows already made; an empty tab
// shows none.
TEST_F(ShopTabControllerTest, EveryLoadShowsTheRowsOfItsOwnTab) {
  tab->Load(Tab({"3 Undo", "10 Undo"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"3 Undo", "10 Undo"}));
  tab->Load(Tab({"1 Skip"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1 Skip"}));
  EXPECT_EQ(tab->ShownRowCount(), 1);
  tab->Load(Tab({}));
  EXPECT_TRUE(Shown().empty());
  tab->Load(Tab({"2 Holes", "10 Holes"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"2 Holes", "10 Holes"}));
  // The four loads ask for 2, 1, 0 and 2 rows. The largest needs two, so the template runs twice,
  // not five times.
  EXPECT_EQ(made, 2) << "rows are made once and reloaded";
  // The template names each row plain "Row"; the number is added by the controller and counts from
  // one, so index 1 is "Row2".
  EXPECT_EQ(tab->shopRows[1]->gameObject()->name(), "Row2");
}

}  // namespace
}  // namespace game
