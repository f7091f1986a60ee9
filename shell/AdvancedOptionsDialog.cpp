/*
 * Shows the four confirmation switches and the undo policy of a PreferenceSet copy, and hands the
 * edited values back through copyTo. Each check box writes into m_set as soon as it is toggled.
 * The undo choice is read from its button group only when copyTo runs, so a caller that never
 * calls copyTo (after Cancel) leaves its own set unchanged.
 */
#include "shell/AdvancedOptionsDialog.h"

#include "ui/DialogButtons.h"
#include "ui/HelpTopics.h"
#include "ui/AppContext.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kst {

namespace {


// One check box: the switch it edits, its object name and its caption with the mnemonic ampersand.
struct Confirmation {
    Switch which;
    const char* name;
    const char* caption;
};
// The check boxes appear in this order, and copyTo walks the same table, so a switch added here is
// both shown and copied back.
constexpr Confirmation confirmations[] = {
    {Switch::ConfirmQuit, "confirmQuitCheck", "Confirm on e&xit"},
    {Switch::ConfirmQuitGame, "confirmQuitGameCheck", "C&onfirm quit game"},
    {Switch::ConfirmEnterHiScores, "confirmEnterHiScoresCheck", "Show dialog box enter &Hi-Scores"},
    {Switch::TipsStartUp, "tipsStartUpCheck", "Sho&w Tip of the Day at program start"},
};

} // namespace

AdvancedOptionsDialog::AdvancedOptionsDialog(AppContext& context, const PreferenceSet& set, QWidget* parent)
    : QDialog(parent), m_set(set)
{
    setObjectName(QStringLiteral("advancedOptionsDialog"));
    setWindowTitle(QStringLiteral("Advanced options"));

    auto* dialogBoxes = new QGroupBox(QStringLiteral("Dialog box options "), this);
    auto* checks = new QVBoxLayout(dialogBoxes);
    for (const Confirmation& c : confirmations) {
        auto* check = new QCheckBox(QString::fromLatin1(c.caption), dialogBoxes);
        check->setObjectName(QLatin1String(c.name));
        check->setChecked(m_set[c.which]);
        // The switch is captured by value, so each lambda keeps its own row's switch after the
        // loop moves on.
        connect(check, &QCheckBox::toggled, this, [this, which = c.which](bool on) { m_set[which] = on; });
        checks->addWidget(check);
    }

    auto* undo = new QGroupBox(QStringLiteral("Undo/Redo options "), this);
    undo->setObjectName(QStringLiteral("undoGroup"));
    // These ids become the button group's ids and must equal the UndoPolicy values, because the
    // policy is cast to and from them.
    m_undo = addChoices(undo, {{"U&nlimited levels", 0}, {"Only one &undo/redo", 1}, {"Di&sable", 2}});
    // A policy with no matching id leaves every undo button unchecked.
    if (QAbstractButton* chosen = m_undo->button(int(m_set.undo)))
        chosen->setChecked(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    addDialogButton(this, buttons, "OK", "okButton", [this] { accept(); }, true);
    addDialogButton(this, buttons, "Cancel", "cancelButton", [this] { reject(); });
    addHelpButton(context, this, buttons, HelpTopic::AdvancedOptions);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dialogBoxes);
    layout->addWidget(undo);
    layout->addLayout(buttons);
}

void AdvancedOptionsDialog::copyTo(PreferenceSet& set) const
{
    // Only the listed switches and the undo policy are written; every other field of the caller's
    // set keeps its value.
    for (const Confirmation& c : confirmations)
        set[c.which] = m_set[c.which];
    set.undo = UndoPolicy(m_undo->checkedId());
}

} // namespace kst
