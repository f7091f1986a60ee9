/*
 * Builds the game information dialog once, in its constructor: gameInformation supplies the
 * figures for the given game and for the player named by the store's UserDefault field. They are
 * laid out as read-only rows: the chance line, a totals group and a hi-score group, above Close
 * and Help. Nothing is refreshed afterwards, so new figures need a new dialog.
 */
#include "shell/GameInfoDialog.h"

#include "platform/qt/QtText.h"
#include "stats/GameInformation.h"
#include "ui/DialogButtons.h"
#include "ui/HelpTopics.h"
#include "ui/AppContext.h"
#include "storage/TextUtils.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kst {

namespace {


// A row of a group: the caption and its value, the value named for tests.
void addRow(QFormLayout* form, const char* caption, const char* name, const QString& value)
{
    // Only mouse selection is enabled, so a figure can be copied out but the label cannot be
    // edited.
    auto* label = new QLabel(value);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QString::fromLatin1(caption), label);
}

} // namespace

GameInfoDialog::GameInfoDialog(AppContext& context, int gameId, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("gameInfoDialog"));
    setWindowTitle(fromProgramText(context.catalogue.gameName(gameId)));
    // The totals are read for the player whose name UserDefault holds, which is the "active
    // player" of the group caption below.
    const GameInformation info = gameInformation(context.files, context.store, context.catalogue, gameId,
                                                   context.store.text(Fld::UserDefault));

    auto* chance = new QFormLayout;
    addRow(chance, "Chance of winning:", "chanceWinLabel", fromProgramText(info.chance));

    auto* totals = new QGroupBox(QStringLiteral("Totals for active player "), this);
    auto* totalRows = new QFormLayout(totals);
    addRow(totalRows, "Total played:", "playedLabel", QString::number(info.played));
    addRow(totalRows, "Games won:", "wonLabel", QString::number(info.won));
    addRow(totalRows, "Game losses:", "lostLabel", QString::number(info.lost));

    auto* best = new QGroupBox(QStringLiteral("Hi-Score  "), this);
    auto* bestRows = new QFormLayout(best);
    addRow(bestRows, "Points:", "pointsLabel", fromProgramText(info.points));
    addRow(bestRows, "Time:", "timeLabel", fromProgramText(info.time));
    addRow(bestRows, "Date:", "dateLabel", shortDate(info.date));
    addRow(bestRows, "Player:", "playerLabel", fromProgramText(info.player));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    addDialogButton(this, buttons, "Close", "closeButton", [this] { accept(); }, true);
    addHelpButton(context, this, buttons, HelpTopic::GameInformation);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(chance);
    layout->addWidget(totals);
    layout->addWidget(best);
    layout->addLayout(buttons);
    setMinimumWidth(300);
}

} // namespace kst
