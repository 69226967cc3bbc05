#pragma once
// File, font and picture dialogs go through one replaceable presenter, so that commands that
// ask for a file or a font can be driven by tests.
#include <QColor>
#include <QFont>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace vantu::app {

struct FileDialogRequest {
    QString title;
    // Filter in the "Description|*.a;*.b|Description|*.c" form.
    QString filter;
    // Added to a typed name without extension when saving (".vlb" or "vlb").
    QString defaultExtension;
    // File name (or path) shown first.
    QString fileName;
    // The folder the dialog starts in.
    QString directory;
};

struct FontChoice {
    QFont font;
    QColor color = Qt::black;
};

// The names stay clear of GetOpenFileName, GetSaveFileName and ChooseFont, which the Windows
// headers define as macros.
class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    // The chosen path, or empty when the dialog was cancelled.
    virtual QString AskOpenFile(QWidget* parent, const FileDialogRequest& request) = 0;
    // Saving asks before an existing file is overwritten.
    virtual QString AskSaveFile(QWidget* parent, const FileDialogRequest& request) = 0;
    // A picture file to open.
    virtual QString AskPictureFile(QWidget* parent, const FileDialogRequest& request) = 0;
    // Font with colour; none when cancelled.
    virtual std::optional<FontChoice> AskFont(QWidget* parent, const FontChoice& initial) = 0;

    // The earlier name of AskPictureFile.
    QString GetPictureFileName(QWidget* parent, const FileDialogRequest& request)
    {
        return AskPictureFile(parent, request);
    }
};

// "GIF Image (*.gif)|*.gif|Bitmaps|*.bmp" → "GIF Image (*.gif) (*.gif);;Bitmaps (*.bmp)".
QString FilterToQt(const QString& filter);

// Qt's own dialogs (QFileDialog; QFontDialog with a colour list beside it).
class QtDialogPresenter final : public DialogPresenter {
public:
    QString AskOpenFile(QWidget* parent, const FileDialogRequest& request) override;
    QString AskSaveFile(QWidget* parent, const FileDialogRequest& request) override;
    QString AskPictureFile(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<FontChoice> AskFont(QWidget* parent, const FontChoice& initial) override;
};

} // namespace vantu::app
