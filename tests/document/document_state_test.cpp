/*
 * Checks DocumentState, which builds the window caption from the document name and the saved flag.
 * It reports caption and save-button changes through two callbacks. The fixture installs the
 * callbacks before naming the document and marking it saved, so even the first caption reaches the
 * test. Each test then drives SetSaved and SetDocumentName and compares the caption, file name and
 * recorded callback values.
 */
#include "document/DocumentState.h"
#include "document_test_printers.h"

#include <gtest/gtest.h>

namespace vantu::document {
namespace {

const QString kUntitledCaption = QStringLiteral("بارکد ساز وانتو - untitled");

// A window's start: no name, then marked saved.
class DocumentStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.onCaptionChanged = [this](const QString& caption) { shownCaption = caption; };
        state.onSaveEnabledChanged = [this](bool enabled) { saveButton = enabled; };
        // An empty name shows as "untitled" in both fileName and the caption.
        state.SetDocumentName(QString());
        state.SetSaved(true);
    }

    DocumentState state;
    QString shownCaption;
    // Starts true so that StartsUntitledAndSaved proves the callback turned it off.
    bool saveButton = true;
};

TEST_F(DocumentStateTest, StartsUntitledAndSaved)
{
    EXPECT_EQ(state.fileName(), QStringLiteral("untitled"));
    EXPECT_EQ(state.caption(), kUntitledCaption);
    EXPECT_EQ(shownCaption, kUntitledCaption);
    EXPECT_TRUE(state.isSaved());
    EXPECT_FALSE(state.saveEnabled());
    EXPECT_FALSE(saveButton);
}

TEST_F(DocumentStateTest, TwoChangesAddOneStarAndSavingRemovesIt)
{
    state.SetSaved(false);
    // A second unsaved change adds no second star.
    state.SetSaved(false);
    EXPECT_EQ(shownCaption, kUntitledCaption + u'*');
    EXPECT_TRUE(saveButton);
    EXPECT_FALSE(state.isSaved());
    state.SetSaved(true);
    EXPECT_EQ(shownCaption, kUntitledCaption);
    EXPECT_FALSE(saveButton);
    state.SetSaved(true); // no star left, nothing cut
    EXPECT_EQ(shownCaption, kUntitledCaption);
}

TEST_F(DocumentStateTest, RenamingToTheSameNameKeepsTheStar)
{
    state.SetDocumentName(QStringLiteral("قیمت"));
    state.SetSaved(false);
    // Setting the same name again keeps the star, while a different name rebuilds the caption
    // without it.
    state.SetDocumentName(QStringLiteral("قیمت"));
    EXPECT_EQ(state.caption(), QStringLiteral("بارکد ساز وانتو - قیمت*"));
    state.SetDocumentName(QStringLiteral("other"));
    EXPECT_EQ(state.caption(), QStringLiteral("بارکد ساز وانتو - other"));
    EXPECT_EQ(state.fileName(), QStringLiteral("other"));
    state.SetDocumentName(QString());
    EXPECT_EQ(state.caption(), kUntitledCaption);
}

TEST_F(DocumentStateTest, WriteBackRunsAfterTheCaptionAndBeforeTheNewState)
{
    bool ran = false;
    // The write-back runs after the starred caption is shown but while isSaved still reports true;
    // the state turns unsaved only after it returns.
    state.SetSaved(false, [&] {
        ran = true;
        EXPECT_EQ(state.caption(), kUntitledCaption + u'*');
        EXPECT_TRUE(state.isSaved());
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(state.isSaved());
}

} // namespace
} // namespace vantu::document
