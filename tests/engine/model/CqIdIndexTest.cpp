// The typed arrays' id index against a plain hash map doing the same steps,
// with enough entries, removals and growth to exercise probing past
// removed slots.
#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "model/CqIdIndex.h"

namespace {

struct Item {
    int32_t n = 0;
};

TEST(CqIdIndex, AgreesWithAPlainMap)
{
    std::mt19937 random(5);
    Item items[4];
    CqIdIndex<Item> index;
    std::unordered_map<int32_t, Item*> model;
    for (int step = 0; step < 100000; ++step) {
        // Consecutive ids, negative ones and far-apart ones.
        const int32_t id = step % 3 == 0 ? static_cast<int32_t>(random() % 3000) - 1000
                                         : static_cast<int32_t>(random() % 7) * 100000007;
        switch (random() % 5) {
        case 0:
        case 1: {
            Item* p = &items[random() % 4];
            index.Set(id, p);
            model[id] = p;
            break;
        }
        case 2:
            index.Erase(id);
            model.erase(id);
            break;
        case 3:
            if (step % 20000 == 19999) {
                index.clear();
                model.clear();
            } else if (step % 7000 == 6999) {
                index.rehash(5000);
            }
            break;
        default:
            break;
        }
        auto it = model.find(id);
        ASSERT_EQ(index.Find(id), it == model.end() ? nullptr : it->second) << "step " << step;
        ASSERT_EQ(index.contains(id), it != model.end());
        ASSERT_EQ(index.size(), model.size());
    }
    for (const auto& [id, p] : model)
        EXPECT_EQ(index.Find(id), p);
}

}  // namespace
