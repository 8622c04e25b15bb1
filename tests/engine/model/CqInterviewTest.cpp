/*
 * Checks how CqInterviewPtrArray looks up the start question set by interview id, and the archive
 * form of interviews and plugins. It also checks that loading a list appends to what the list
 * already holds, with later entries winning over earlier ones of the same id. It then checks that
 * an unknown record version fails without changing the object.
 */
#include <gtest/gtest.h>

#include "model/CqInterview.h"
#include "model/CqInterviewPlugin.h"
#include "ModelArchiveTestUtil.h"

using modeltest::Bytes;

namespace {

TEST(InterviewTest, StartQuestionSetByInterviewId)
{
    CqInterviewPtrArray interviews;
    interviews.Add(new CqInterview(1, "a", 500, "b"));
    interviews.Add(new CqInterview(2, "", -1, ""));
    interviews.Add(new CqInterview(1, "", 501, ""));
    EXPECT_EQ(interviews.GetQSetId(1), 501);  // the one added last
    EXPECT_EQ(interviews.GetQSetId(2), -1);
    // An id with no interview gives 38, while a stored -1 is returned as it is.
    EXPECT_EQ(interviews.GetQSetId(3), 38);
}

TEST(InterviewTest, ListsRoundTripAndAppendBehindWhatTheyHold)
{
    CqInterviewPtrArray interviews;
    interviews.Add(new CqInterview(4, "first", 40, "second"));
    interviews.Add(new CqInterview(5, "", 50, ""));
    CqInterviewPluginPtrArray plugins;
    plugins.Add(new CqInterviewPlugin(9, "x", 3, "y", "z"));
    const auto bytes = modeltest::Store([&](CArchive& ar) {
        interviews.Serialize(ar);
        plugins.Serialize(ar);
    });

    CqInterviewPtrArray loaded;
    // This entry with id 4 comes before the loaded ones, so the loaded question set 40 wins over
    // its 1.
    loaded.Add(new CqInterview(4, "", 1, ""));
    CqInterviewPluginPtrArray loadedPlugins;
    modeltest::Load(bytes, [&](CArchive& ar) {
        loaded.Serialize(ar);
        loadedPlugins.Serialize(ar);
    });
    ASSERT_EQ(loaded.GetSize(), 3);
    EXPECT_EQ(loaded[1]->GetText1(), "first");
    EXPECT_EQ(loaded[1]->GetText2(), "second");
    EXPECT_EQ(loaded.GetQSetId(4), 40);
    EXPECT_EQ(loaded.GetQSetId(5), 50);
    ASSERT_EQ(loadedPlugins.GetSize(), 1);
    EXPECT_EQ(loadedPlugins[0]->GetNumber(), 3);
    EXPECT_EQ(loadedPlugins[0]->GetText3(), "z");
}

TEST(InterviewTest, RecordsAndUnknownVersions)
{
    CqInterview interview(4, "t1", 40, "t2");
    const auto bytes = modeltest::Store([&](CArchive& ar) { interview.Serialize(ar); });
    // The record is version 1, then the id, the first text, the question set id and the second
    // text.
    EXPECT_EQ(bytes, Bytes().U32(1).I32(4).Str("t1").I32(40).Str("t2").Get());
    CqInterviewPlugin plugin(9, "a", -1, "b", "c");
    EXPECT_EQ(modeltest::Store([&](CArchive& ar) { plugin.Serialize(ar); }),
              Bytes().U32(1).I32(9).Str("a").I32(-1).Str("b").Str("c").Get());

    auto bad = bytes;
    // The version leads the record, so changing this byte makes the version unknown.
    bad[0] = 2;
    CqInterview kept(1, "", 2, "");
    EXPECT_THROW(modeltest::Load(bad, [&](CArchive& ar) { kept.Serialize(ar); }), CArchiveException);
    // The failed read leaves the question set id as it was constructed.
    EXPECT_EQ(kept.GetQSetId(), 2);
}

}  // namespace
