// The typed arrays' id index against a plain hash map doing the same steps,
// with enough entries, removals and growth to exercise probing past
// removed slots.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <unordered_map>
#include <vector>

#include "model/CqIdIndex.h"

namespace {

// Only the items' addresses matter: the index maps ids to pointers, and each check compares
// pointers.
struct Item {
    int32_t n = 0;
};

TEST(CqIdIndex, AgreesWithAPlainMap)
{
    // A fixed seed makes every run take the same steps, so a failing step number can be replayed.
    std::mt19937 random(5);
    Item items[4];
    CqIdIndex<Item> index;
    std::unordered_map<int32_t, Item*> model;
    // Every third step takes an id in -1000..1999; the other steps take one of seven multiples of
    // 100000007, from 0 up to 600000042, which still fits in int32_t.
    for (int step = 0; step < 100000; ++step) {
        // Consecutive ids, negative ones and far-apart ones.
        const int32_t id = step % 3 == 0 ? static_cast<int32_t>(random() % 3000) - 1000
                                         : static_cast<int32_t>(random() % 7) * 100000007;
        // Two in five steps set a pointer, one erases, one may clear or rehash, and the rest only
        // check; erasing an absent id must leave both sides agreeing.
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
            // Clearing and rehashing happen only when this branch falls on those step numbers, so
            // they are rare.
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
        // After every step, Find, contains and size must all agree with the map.
        ASSERT_EQ(index.Find(id), it == model.end() ? nullptr : it->second) << "step " << step;
        ASSERT_EQ(index.contains(id), it != model.end());
        ASSERT_EQ(index.size(), model.size());
    }
    for (const auto& [id, p] : model)
        EXPECT_EQ(index.Find(id), p);
}

// Id runs as arrays enter them: each case is a list of steps (a positive
// count sets that many ids from a start with a stride, zero erases them),
// checked against a plain map after every step, including ids just outside
// the run and the run's neighbours far away.
struct Steps {
    const char* name;
    std::function<void(const std::function<void(int32_t, bool)>&)> run;  // (id, set?)
};

TEST(CqIdIndex, RunsOfIdsAgreeWithAPlainMap)
{
    // The loop runs in int64_t with both ends inclusive, so a run ending at INT32_MAX stops
    // instead of wrapping; for example, step 9973 from 0 to 1000000 gives 101 ids.
    auto range = [](int64_t from, int64_t to, int64_t step, bool bSet) {
        return [=](const std::function<void(int32_t, bool)>& op) {
            for (int64_t id = from; step > 0 ? id <= to : id >= to; id += step)
                op(static_cast<int32_t>(id), bSet);
        };
    };
    // seq runs its parts in order, joining several runs into one case.
    auto seq = [](std::vector<std::function<void(const std::function<void(int32_t, bool)>&)>> parts) {
        return [parts](const std::function<void(int32_t, bool)>& op) {
            for (const auto& part : parts)
                part(op);
        };
    };
    const Steps cases[] = {
        {"rising", range(1, 2000, 1, true)},
        {"falling", range(2000, 1, -1, true)},
        {"rising by three", range(100, 6100, 3, true)},
        {"negative", range(-5000, -1, 1, true)},
        {"top of the range", range(INT32_MAX - 300, INT32_MAX, 1, true)},
        {"bottom of the range", range(INT32_MIN + 300, INT32_MIN, -1, true)},
        {"both ends", seq({range(INT32_MAX - 5, INT32_MAX, 1, true), range(INT32_MIN, INT32_MIN + 5, 1, true)})},
        {"run then one far id",
         seq({range(1, 500, 1, true), range(1000000, 1000000, 1, true), range(501, 700, 1, true)})},
        {"run, one far below", seq({range(10000, 10500, 1, true), range(-7, -7, 1, true)})},
        {"emptied then elsewhere",
         seq({range(1, 300, 1, true), range(1, 300, 1, false), range(900000, 900300, 1, true)})},
        {"holes erased", seq({range(1, 3000, 1, true), range(2, 3000, 2, false), range(3001, 3400, 1, true)})},
        {"replaced", seq({range(1, 400, 1, true), range(400, 1, -1, true)})},
        {"too sparse from the start", range(0, 1000000, 9973, true)},
    };
    for (const Steps& c : cases) {
        SCOPED_TRACE(c.name);
        Item items[3];
        CqIdIndex<Item> index;
        std::unordered_map<int32_t, Item*> model;
        std::vector<int32_t> touched;
        int nStep = 0;
        c.run([&](int32_t id, bool bSet) {
            if (bSet) {
                // Cycling through three items makes a replaced id change its pointer, so a stale
                // value would show.
                Item* p = &items[++nStep % 3];
                index.Set(id, p);
                model[id] = p;
            } else {
                index.Erase(id);
                model.erase(id);
            }
            touched.push_back(id);
            // On a set the map already holds id, so model[id] adds nothing.
            ASSERT_EQ(index.Find(id), bSet ? model[id] : nullptr) << id;
            ASSERT_EQ(index.size(), model.size());
        });
        // Each touched id is checked again together with its neighbours and the id 100000 above
        // it, computed in int64_t so that values outside the int32_t range are skipped rather than
        // wrapped.
        for (int32_t id : touched)
            for (int64_t near : {int64_t{id} - 1, int64_t{id}, int64_t{id} + 1, int64_t{id} + 100000}) {
                if (near < INT32_MIN || near > INT32_MAX)
                    continue;
                auto it = model.find(static_cast<int32_t>(near));
                ASSERT_EQ(index.Find(static_cast<int32_t>(near)), it == model.end() ? nullptr : it->second) << near;
            }
    }
}

}  // namespace
