// The sets of a model found by node name through their index, which must follow every change of
// the list, and free set names for documents of more sets than the drawing range holds.
#include "document/LabelModel.h"

#include <gtest/gtest.h>

#include <functional>

namespace vantu::document {
namespace {

LabelSet Named(const QString& name)
{
    LabelSet set;
    set.nodeName = name;
    return set;
}

// What a search through the list finds.
int Searched(const LabelSets& sets, const QString& name)
{
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i].nodeName == name)
            return int(i);
    return -1;
}

TEST(LabelSetsTest, LookupsFollowEveryChangeOfTheList)
{
    const struct {
        const char* change;
        std::function<void(LabelSets&)> apply;
    } rows[] = {
        {"append", [](LabelSets& s) { s.push_back(Named("TSet9")); }},
        {"rename through []", [](LabelSets& s) { s[1].nodeName = QStringLiteral("TSet20"); }},
        {"rename through back", [](LabelSets& s) { s.back().nodeName = QStringLiteral("TSet21"); }},
        {"rename through front",
         [](LabelSets& s) { s.front().nodeName = QStringLiteral("TSet3"); }},
        {"rename to a taken name", [](LabelSets& s) { s[0].nodeName = QStringLiteral("TSet2"); }},
        {"rename through an iterator",
         [](LabelSets& s) { (s.begin() + 2)->nodeName = QStringLiteral("TSet30"); }},
        {"erase in the middle", [](LabelSets& s) { s.erase(s.begin() + 1); }},
        {"insert at the front", [](LabelSets& s) { s.insert(s.begin(), Named("TSet40")); }},
        {"whole set replaced", [](LabelSets& s) { s[1] = Named("TSet41"); }},
        {"list assigned",
         [](LabelSets& s) {
             s = std::vector<LabelSet>{Named("A"), Named("B")};
         }},
        {"copy of another list",
         [](LabelSets& s) {
             LabelSets other;
             other.push_back(Named("C"));
             other.IndexOf(QStringLiteral("C"));
             s = other;
         }},
        {"cleared", [](LabelSets& s) { s.clear(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.change);
        LabelSets sets;
        for (const char* name : {"TSet1", "TSet2", "TSet3", "TSet4", "TSet2"})
            sets.push_back(Named(QString::fromUtf8(name)));
        // Looked up before the change, so that the index is built and must be followed.
        sets.IndexOf(QStringLiteral("TSet1"));
        row.apply(sets);
        for (const char* name : {"TSet1", "TSet2", "TSet3", "TSet4", "TSet9", "TSet20", "TSet21",
                                 "TSet30", "TSet40", "TSet41", "A", "B", "C"}) {
            const QString n = QString::fromUtf8(name);
            EXPECT_EQ(sets.IndexOf(n), Searched(sets, n)) << name;
        }
    }
}

TEST(LabelSetsTest, ACopiedModelFindsItsOwnSets)
{
    LabelModel model;
    model.sets.push_back(Named("TSet1"));
    ASSERT_EQ(model.IndexOfSet(QStringLiteral("TSet1")), 0);
    LabelModel copy = model;
    copy.sets[0].nodeName = QStringLiteral("TSet2");
    EXPECT_EQ(copy.IndexOfSet(QStringLiteral("TSet2")), 0);
    EXPECT_EQ(copy.IndexOfSet(QStringLiteral("TSet1")), -1);
    EXPECT_EQ(model.IndexOfSet(QStringLiteral("TSet1")), 0);
}

// With every number of the range taken, new sets are named above it and never replace one.
TEST(LabelSetsTest, SetsBeyondTheRangeAreNamedAboveIt)
{
    LabelModel model;
    model.sets.reserve(kMaxNameNumber + 2);
    for (int n = kMinNameNumber; n <= kMaxNameNumber; ++n)
        model.sets.push_back(Named(QStringLiteral("TSet%1").arg(n)));
    model.AppendSet();
    model.AppendSet();
    EXPECT_EQ(model.sets[kMaxNameNumber].nodeName, QStringLiteral("TSet100000"));
    EXPECT_EQ(model.sets[kMaxNameNumber + 1].nodeName, QStringLiteral("TSet100001"));

    // One number of the range freed: it is the only free one there, and drawing finds it.
    model.sets.erase(model.sets.begin() + 499);
    model.AppendSet();
    EXPECT_EQ(model.sets.back().nodeName, QStringLiteral("TSet500"));
    // Full again, with names above it: the next is free above them all.
    model.AppendSet();
    EXPECT_EQ(model.IndexOfSet(model.sets.back().nodeName), int(model.sets.size()) - 1);
    EXPECT_EQ(model.sets.back().nodeName, QStringLiteral("TSet100002"));
}

TEST(LabelSetsTest, OnlyNamesTheDrawingWritesHoldANumber)
{
    const struct {
        const char* name;
        int number;
    } rows[] = {{"TSet1", 1},   {"TSet99999", 99999}, {"TSet100000", 0}, {"TSet0", 0},
                {"TSet007", 0}, {"TSet", 0},          {"TSet-5", 0},     {"TSet12a", 0},
                {"Label12", 0}, {"TSet+5", 0}};
    for (const auto& row : rows)
        EXPECT_EQ(DrawnNumber(kSetNodePrefix, QString::fromUtf8(row.name)), row.number) << row.name;
}

} // namespace
} // namespace vantu::document
