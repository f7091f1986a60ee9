/*
 * Makes the dialogs' buttons, each owned by the widget passed in (dialog or group), so Qt deletes
 * them along with it.
 */
#include "ui/DialogButtons.h"

#include "ui/AppContext.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace kst {

QPushButton* addDialogButton(QWidget* dialog, QBoxLayout* layout, const char* caption, const char* name,
                             std::function<void()> run, bool isDefault)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), dialog);
    button->setObjectName(QLatin1String(name));
    // With auto-default off, a focused button does not take Enter; only the one made with
    // isDefault does.
    button->setAutoDefault(false);
    button->setDefault(isDefault);
    // The dialog is the connection's context, so the click stops running `run` once the dialog is
    // destroyed.
    QObject::connect(button, &QPushButton::clicked, dialog, std::move(run));
    layout->addWidget(button);
    return button;
}

void addHelpButton(AppContext& context, QWidget* dialog, QBoxLayout* buttons, HelpTopic topic)
{
    // The lambda keeps a reference to context, so the context must outlive the dialog.
    if (context.showHelp)
        addDialogButton(dialog, buttons, "&?", "helpButton", [&context, topic] { context.showHelp(topic); });
}

QButtonGroup* addChoices(QGroupBox* group, std::initializer_list<std::pair<const char*, int>> choices)
{
    auto* buttons = new QButtonGroup(group);
    auto* layout = new QVBoxLayout(group);
    for (const auto& [caption, id] : choices) {
        auto* radio = new QRadioButton(QString::fromLatin1(caption), group);
        buttons->addButton(radio, id);
        layout->addWidget(radio);
    }
    // An empty list of choices leaves no button checked.
    if (!buttons->buttons().isEmpty())
        buttons->buttons().front()->setChecked(true);
    return buttons;
}

} // namespace kst
