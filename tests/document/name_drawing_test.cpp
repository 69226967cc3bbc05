/*
 * Tests the drawing of free node names: DrawFreeName takes numbers from a NameNumberSource until
 * the prefix and number give a name in range that is not taken. The document draws set names that
 * avoid its TUnit children, and element names avoid the names of elements of the same kind in
 * their set. ScriptedNumbers replaces the random source, so each case fixes the sequence of
 * numbers and counts the draws and reseeds.
 */
#include "document/LabelDocument.h"
#include "document/NameDrawing.h"
#include "document_test_printers.h"

#include <QSet>
#include <deque>
#include <gtest/gtest.h>

namespace vantu::document {
namespace {

// Hands out the given numbers in order, then repeats the last one.
class ScriptedNumbers final : public NameNumberSource {
public:
    explicit ScriptedNumbers(std::deque<int> numbers) : numbers_(std::move(numbers)) {}
    void Reseed() override { ++reseeds; }
    int Next() override
    {
        ++draws;
        // Once the queue is down to one number it is kept and returned forever, so a script never
        // runs empty.
        const int number = numbers_.front();
        if (numbers_.size() > 1)
            numbers_.pop_front();
        return number;
    }
    int draws = 0;
    int reseeds = 0;

private:
    std::deque<int> numbers_;
};

TEST(NameDrawingTest, TakenNumbersAreDrawnAgain)
{
    struct Row {
        const char* label;
        std::deque<int> numbers;
        QSet<QString> taken;
        QString expected;
        int draws;
    };
    // Draws count every number taken: "two taken first" refuses 5 twice and takes 7 on the third
    // draw, and "out of range skipped" refuses 0 and 100000, outside 1 to 99999, before taking
    // 99999.
    const Row rows[] = {
        {"free at once", {42}, {}, QStringLiteral("TSet42"), 1},
        {"two taken first", {5, 5, 7}, {QStringLiteral("TSet5")}, QStringLiteral("TSet7"), 3},
        {"out of range skipped", {0, 100000, 99999}, {}, QStringLiteral("TSet99999"), 3},
        {"lowest number", {1}, {}, QStringLiteral("TSet1"), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ScriptedNumbers numbers(row.numbers);
        const QString name = DrawFreeName(
            QStringLiteral("TSet"), [&](const QString& n) { return row.taken.contains(n); },
            numbers);
        EXPECT_EQ(name, row.expected);
        EXPECT_EQ(numbers.draws, row.draws);
    }
}

TEST(NameDrawingTest, ASourceStuckOnTakenNamesStillEnds)
{
    // The source returns only 3, and Label1 to Label3 are all taken.
    ScriptedNumbers numbers({3});
    const QSet<QString> taken{QStringLiteral("Label1"), QStringLiteral("Label2"),
                              QStringLiteral("Label3")};
    // Drawing still ends, with the next number above the taken names, Label4.
    EXPECT_EQ(
        DrawFreeName(
            QStringLiteral("Label"), [&](const QString& n) { return taken.contains(n); }, numbers),
        QStringLiteral("Label4"));
}

TEST(NameDrawingTest, NoFreeNameRaises)
{
    ScriptedNumbers numbers({1});
    // When every name is taken the call throws std::runtime_error.
    EXPECT_THROW(DrawFreeName(
                     QStringLiteral("Image"), [](const QString&) { return true; }, numbers),
                 std::runtime_error);
}

TEST(NameDrawingTest, SetNamesNeverRepeatAChildOfTUnit)
{
    LabelDocument doc;
    doc.NewDocument(PageSettings{});
    doc.AppendSet(QStringLiteral("TSet3"));
    doc.AppendSet(QStringLiteral("TSet5"));
    // TSet3 and TSet5 are children of TUnit, so the draws 3, 5 and 3 are refused and TSet6 is the
    // fourth.
    ScriptedNumbers numbers({3, 5, 3, 6});
    EXPECT_EQ(doc.DrawSetNodeName(numbers), QStringLiteral("TSet6"));

    // With the clock-seeded source: many sets, every name new and in range.
    QSet<QString> names{QStringLiteral("TSet3"), QStringLiteral("TSet5")};
    for (int i = 0; i < 3000; ++i) {
        const QString name = doc.DrawSetNodeName();
        ASSERT_FALSE(names.contains(name)) << name.toStdString();
        // mid(4) drops the four letters of the TSet prefix.
        const int number = name.mid(4).toInt();
        ASSERT_GE(number, 1);
        ASSERT_LE(number, 99999);
        names.insert(name);
        doc.AppendSet(name);
    }
    // SetCount counts the two sets appended by hand plus the 3000 drawn.
    EXPECT_EQ(doc.unit().attribute("SetCount").as_int(), 3002);
}

TEST(NameDrawingTest, ElementNamesReseedAndAvoidTheSetsElements)
{
    LabelDocument doc;
    doc.NewDocument(PageSettings{});
    pugi::xml_node set = doc.AppendSet(QStringLiteral("TSet1"));
    BarcodeNodeData barcode;
    barcode.name = QStringLiteral("BarCode10");
    AppendBarcodeNode(set, barcode);

    ScriptedNumbers numbers({10, 11});
    // BarCode10 is in the set, so 10 is refused and 11 used; the source is reseeded once before
    // drawing.
    EXPECT_EQ(DrawElementName(ElementKind::Barcode, set, numbers), QStringLiteral("BarCode11"));
    EXPECT_EQ(numbers.reseeds, 1);
    ScriptedNumbers others({10});
    // The same number is free for another kind.
    EXPECT_EQ(DrawElementName(ElementKind::Text, set, others), QStringLiteral("Label10"));
    // The source `others` keeps returning 10, and Image10 is free as well.
    EXPECT_EQ(DrawElementName(ElementKind::Picture, set, others), QStringLiteral("Image10"));
}

} // namespace
} // namespace vantu::document
