/*
 * Implements the Qt-backed dialog presenter and the filter conversion it relies on. All three file
 * questions share one routine that builds a non-native, right-to-left QFileDialog from a
 * FileDialogRequest and returns the first selected path, or empty. Open and picture requests
 * accept only existing files, while save accepts any name. AskFont embeds a button-less
 * QFontDialog in an outer dialog that adds a colour list and OK/Cancel, and returns both choices
 * or nothing.
 */
#include "app/DialogSeams.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace vantu::app {
namespace {

// The sixteen colours a font dialog offers.
struct FontColor {
    const char* name;
    QRgb rgb;
};
// Listed in this order, and matched against the initial colour by value.
constexpr FontColor kFontColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000},  {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080},  {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},     {"Lime", 0x00FF00},  {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF},  {"White", 0xFFFFFF},
};

QString RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                      QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode)
{
    QFileDialog dialog(parent, request.title);
    // Qt's own dialog: a desktop's native one ignores both the translations and the direction.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    // The converted filter is split on ";;" into separate entries, dropping empty pieces, so an
    // empty filter gives no entries at all.
    dialog.setNameFilters(
        FilterToQt(request.filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    if (!request.defaultExtension.isEmpty())
        dialog.setDefaultSuffix(request.defaultExtension);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // Cancelling, or accepting with nothing selected, gives an empty string, which callers read as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

// Reads the parts two at a time as description and patterns, turning the semicolons between
// patterns into spaces: "Images|*.png;*.jpg" gives "Images (*.png *.jpg)".
QString FilterToQt(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Only complete pairs are used: "A|*.a|B" has three parts, so "B" is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        entries << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.trimmed());
    }
    // A filter without '|' splits into one part and forms no pair, so it is passed through
    // unchanged; an empty filter gives an empty result.
    if (entries.isEmpty() && !filter.isEmpty())
        entries << filter; // already in Qt's form
    return entries.join(QStringLiteral(";;"));
}

QString QtDialogPresenter::AskOpenFile(QWidget* parent, const FileDialogRequest& request)
{
    return RunFileDialog(parent, request, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString QtDialogPresenter::AskSaveFile(QWidget* parent, const FileDialogRequest& request)
{
    return RunFileDialog(parent, request, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString QtDialogPresenter::AskPictureFile(QWidget* parent, const FileDialogRequest& request)
{
    return RunFileDialog(parent, request, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

std::optional<FontChoice> QtDialogPresenter::AskFont(QWidget* parent, const FontChoice& initial)
{
    QDialog dialog(parent);
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.setWindowTitle(QFontDialog::tr("Select Font"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* fonts = new QFontDialog(initial.font, &dialog);
    // As a plain child widget without buttons, the font dialog leaves the outer dialog's OK/Cancel
    // to decide for both font and colour.
    fonts->setWindowFlags(Qt::Widget);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    layout->addWidget(fonts);

    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(QStringLiteral("Color:"), &dialog));
    auto* colors = new QComboBox(&dialog);
    colors->setObjectName(QStringLiteral("Color_CMB"));
    int selected = -1;
    for (const FontColor& entry : kFontColors) {
        QPixmap swatch(16, 16);
        swatch.fill(QColor(entry.rgb));
        colors->addItem(QIcon(swatch), QString::fromLatin1(entry.name), QColor(entry.rgb));
        // The initial colour is converted to RGB before the comparison, so a colour held in
        // another colour spec still finds its entry.
        if (QColor(entry.rgb) == initial.color.toRgb())
            selected = colors->count() - 1;
    }
    if (selected < 0) {
        // A colour outside the sixteen stays choosable as it is.
        QPixmap swatch(16, 16);
        swatch.fill(initial.color);
        colors->addItem(QIcon(swatch), QStringLiteral("Custom"), initial.color);
        selected = colors->count() - 1;
    }
    colors->setCurrentIndex(selected);
    colorRow->addWidget(colors, 1);
    layout->addLayout(colorRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The colour comes from the selected item's data, so the custom entry gives back the initial
    // colour as it was.
    return FontChoice{fonts->currentFont(), colors->currentData().value<QColor>()};
}

} // namespace vantu::app
