#include "tables_fixture.h"

namespace quabon::testing {
namespace {

// Each table holder keeps the first live instance; a newcomer removes its own object, and once the
// first one's object is gone the next newcomer takes the place.
template <typename Holder>
class TableHolderInstance : public ::testing::Test {};

using Holders = ::testing::Types<CareerLevelsManager, DailyChallengeManager, OnlineLevelsManager>;
TYPED_TEST_SUITE(TableHolderInstance, Holders);

TYPED_TEST(TableHolderInstance, KeepsTheFirstLiveInstance) {
    engine::HeadlessRunner run;
    auto first_object = engine::GameObject::Create("GameManager");
    engine::Ref<TypeParam> first = first_object->AddComponent<TypeParam>();
    EXPECT_EQ(TypeParam::Instance, first);

    auto second_object = engine::GameObject::Create("GameManager");
    second_object->AddComponent<TypeParam>();
    run.Step();
    EXPECT_FALSE(second_object) << "the newcomer's object destroys itself";
    EXPECT_EQ(TypeParam::Instance, first);

    engine::Destroy(first_object);
    run.Step();
    EXPECT_FALSE(TypeParam::Instance) << "an instance whose object is gone counts as absent";

    auto third_object = engine::GameObject::Create("GameManager");
    engine::Ref<TypeParam> third = third_object->AddComponent<TypeParam>();
    run.Step();
    EXPECT_TRUE(third_object);
    EXPECT_EQ(TypeParam::Instance, third);
}

}  // namespace
}  // namespace quabon::testing
