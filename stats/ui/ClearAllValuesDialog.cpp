/*
 * Lets the player choose what to clear and then clears it. Each choice is a button in a
 * QButtonGroup whose id is the Choice value, and a label beside the buttons shows that choice's
 * description. The Choices table supplies each button's caption and description: the constructor
 * builds the buttons from it, and describe() looks the checked id up in it. On OK, clearChosen
 * branches on the checked id. All values asks twice and then clears both kinds of values;
 * statistics only opens the clear-statistics dialog; hi-scores clears those directly.
 * clearValuesDialog builds the dialog under a busy pointer and runs it modally.
 */
#include "stats/ui/ClearAllValuesDialog.h"

#include "stats/HiScores.h"
#include "stats/Statistics.h"
#include "ui/DialogButtons.h"
#include "ui/HelpTopics.h"
#include "stats/ui/ClearStatisticsDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace kst {

namespace {


// Pairs a choice with the caption of its button and the text shown while that button is checked.
struct ChoiceText {
    ClearAllValuesDialog::Choice choice;
    const char* caption;
    const char* description;
};
// The constructor reads this table by position, so its order is the order of the buttons.
constexpr ChoiceText Choices[] = {
    {ClearAllValuesDialog::Choice::AllValues, "All values",
     "This clears all values: statistics, hi-scores and overall scores."},
    {ClearAllValuesDialog::Choice::StatisticsOnly, "Statistics only", "This clears statistics only."},
    {ClearAllValuesDialog::Choice::HiScores, "Hi-Score and Overall Score", "This clears hi-scores and overall scores."},
};

} // namespace

ClearAllValuesDialog::ClearAllValuesDialog(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("clearAllValuesDialog"));
    setWindowTitle(QStringLiteral("Clear values"));
    auto* group = new QGroupBox(QStringLiteral("Clear values "), this);
    // The button ids are the enum values as ints, so Choice(checkedId()) in clearChosen and
    // button(int(choice)) in choose convert back and forth.
    m_choices = addChoices(group, {{Choices[0].caption, int(Choices[0].choice)},
                                   {Choices[1].caption, int(Choices[1].choice)},
                                   {Choices[2].caption, int(Choices[2].choice)}});
    connect(m_choices, &QButtonGroup::idClicked, this, &ClearAllValuesDialog::describe);

    auto* description = new QGroupBox(QStringLiteral("Description "), this);
    m_description = new QLabel(description);
    m_description->setObjectName(QStringLiteral("descriptionLabel"));
    m_description->setWordWrap(true);
    // Gives the word-wrapped label at least about 40 average characters of width, so the
    // descriptions wrap within that width.
    m_description->setMinimumWidth(m_description->fontMetrics().averageCharWidth() * 40);
    (new QVBoxLayout(description))->addWidget(m_description);
    // Fills the label for the button checked at the start; with nothing checked the id is -1, no
    // entry matches and the label stays empty.
    describe();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    addDialogButton(this, buttons, "OK", "okButton", [this] { clearChosen(); }, true);
    addDialogButton(this, buttons, "Cancel", "cancelButton", [this] { reject(); });
    addHelpButton(context, this, buttons, HelpTopic::ClearValues);

    auto* groups = new QHBoxLayout;
    groups->addWidget(group);
    groups->addWidget(description, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
}

void ClearAllValuesDialog::choose(Choice choice)
{
    // Setting the check in code emits no idClicked, so the description has to be refreshed here by
    // hand.
    m_choices->button(int(choice))->setChecked(true);
    describe();
}

void ClearAllValuesDialog::describe()
{
    // A checked id matching no entry, such as -1, leaves the previous text in place.
    for (const ChoiceText& c : Choices)
        if (int(c.choice) == m_choices->checkedId())
            m_description->setText(QString::fromLatin1(c.description));
}

void ClearAllValuesDialog::clearChosen()
{
    MessageBoxes& boxes = m_context.files.messages();
    // With no button checked, the id -1 matches no case and OK does nothing.
    switch (Choice(m_choices->checkedId())) {
    case Choice::AllValues: {
        // Both the question and the warning must be answered yes; refusing either one returns and
        // leaves the dialog open.
        if (boxes.question("Are you sure you want to clear the Statistics, the Hi-Scores and the Overall Score for "
                           "all players and all games?")
                != Answer::Yes
            || !boxes.warningYesNo("Please confirm to delete ALL your values \r(Statistics, Hi-Scores, Overall Score) "
                                   "\rfor all players and all games."))
            return;
        // Both results are taken before they are tested, so the hi-scores are cleared even when
        // clearing the statistics failed.
        const bool statistics = clearStatistics(m_context.files, m_context.store, AllGames, AllPlayers);
        const bool scores = clearHiScores(m_context.files, false);
        // The dialog closes only when both clearings succeeded; otherwise it stays open.
        if (statistics && scores) {
            boxes.information("Statistics, Hi-Scores and Overall Score have been cleared.");
            accept();
        }
        return;
    }
    case Choice::StatisticsOnly:
        // This dialog stays open after the clear-statistics dialog returns.
        clearStatisticsDialog(m_context, this);
        return;
    case Choice::HiScores:
        if (clearHiScores(m_context.files, true))
            boxes.information("Hi-Scores and Overall Score have been cleared.");
        return;
    }
}

void clearValuesDialog(AppContext& context, QWidget* parent)
{
    std::unique_ptr<ClearAllValuesDialog> dialog;
    {
        // The busy pointer lasts only while the dialog is built; it ends before exec, which is why
        // the dialog is held outside this block.
        BusyPointer busy(context.files.pointer());
        dialog = std::make_unique<ClearAllValuesDialog>(context, parent);
    }
    dialog->exec();
}

} // namespace kst
