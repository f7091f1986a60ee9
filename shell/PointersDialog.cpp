/*
 * A dialog lists six mouse pointer shapes, each with a caption and an icon from the resource
 * library. A pointer number maps to a list row as the number minus 10. The constructor selects the
 * pointer in force, and pointer() reads the choice back as a number.
 */
#include "shell/PointersDialog.h"

#include "platform/qt/QtScreenPictures.h"
#include "ui/DialogButtons.h"
#include "ui/HelpTopics.h"
#include "ui/AppContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kst {

namespace {

// The first pointer number; the list's places follow it.
constexpr int FirstPointer = 10;
// The pointer the list shows for the system's own arrow.
constexpr int SystemArrowShownAs = 11;
constexpr int PointerSide = 32;

struct PointerShape {
    const char* caption;
    const char* picture; // in the resource library
};
constexpr PointerShape shapes[] = {
    {"Arrow small", "CUR_ARROW1A"},          {"Arrow large", "CUR_ARROW2A"},
    {"Right-hand 1", "CUR_RIGHT_HAND1A"},    {"Right-hand 2", "CUR_RIGHT_HAND2A"},
    {"Left-hand 1", "CUR_LEFT_HAND1A"},      {"Left-hand 2", "CUR_LEFT_HAND2A"},
};

} // namespace

PointersDialog::PointersDialog(AppContext& context, int current, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("pointersDialog"));
    setWindowTitle(QStringLiteral("Pointers"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("pointersList"));
    m_list->setIconSize(QSize(PointerSide, PointerSide));
    for (const PointerShape& shape : shapes) {
        auto* item = new QListWidgetItem(QString::fromLatin1(shape.caption), m_list);
        // A picture that fails to load leaves the row with its caption alone.
        if (const QPixmap picture = screenPicture(context.resources, shape.picture, m_list->devicePixelRatioF());
            !picture.isNull())
            item->setIcon(QIcon(picture));
    }
    // This leaves room for all six rows: 6 × (32 + 6) = 228 pixels.
    m_list->setMinimumHeight(int(std::size(shapes)) * (PointerSide + 6));
    // This runs after the rows exist, since select checks the row against the list's count.
    select(current);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    addDialogButton(this, buttons, "OK", "okButton", [this] { accept(); }, true);
    addDialogButton(this, buttons, "Cancel", "cancelButton", [this] { reject(); });
    addHelpButton(context, this, buttons, HelpTopic::Pointers);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select the mouse pointer you prefer:"), this));
    layout->addWidget(m_list);
    layout->addLayout(buttons);
}

int PointersDialog::pointer() const
{
    const int row = m_list->currentRow();
    // A current row that is not selected counts as no choice. Row 2 gives 12.
    return row < 0 || !m_list->currentItem()->isSelected() ? 0 : FirstPointer + row;
}

void PointersDialog::select(int pointer)
{
    // 0, the system's arrow, selects row 1, the large arrow.
    if (pointer == 0)
        pointer = SystemArrowShownAs;
    const int row = pointer - FirstPointer;
    // A number outside 10..15 clears the selection, so pointer() then returns 0.
    if (row >= 0 && row < m_list->count())
        m_list->setCurrentRow(row);
    else
        m_list->clearSelection();
}

} // namespace kst
