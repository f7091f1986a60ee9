/*
 * Builds the about dialog: a bold version line, a licence line, the caller's notices in a
 * scrolling browser whose links open outside, and an OK button. It also emits activatedFirstTime
 * once, on the first activation of the window.
 */
#include "shell/AboutBox.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kst {

AboutBox::AboutBox(const std::string& notices, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(QStringLiteral("About Kestrane 2000"));
    auto* layout = new QVBoxLayout(this);
    auto* version = new QLabel(versionLine(), this);
    version->setObjectName(QStringLiteral("versionLabel"));
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);
    layout->addWidget(version);
    layout->addWidget(new QLabel(QStringLiteral("Free software under the GNU General Public License, version 3 or "
                                                "any later version. It comes with no warranty."),
                                 this));
    // The notices are Markdown (headings, a table, links): shown formatted, not as marked-up text.
    auto* text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("noticesText"));
    text->setOpenExternalLinks(true);
    // The notices are read as UTF-8 with their explicit size, so a zero byte inside them doesn't
    // cut the text short.
    text->setMarkdown(QString::fromUtf8(notices.data(), qsizetype(notices.size())));
    text->setMinimumSize(640, 320);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

QString AboutBox::versionLine()
{
    // This is a fixed literal; nothing is read at run time.
    return QStringLiteral("Kestrane 2000 - Version 4.3 - July 26, 1999");
}

bool AboutBox::event(QEvent* event)
{
    // Its sound plays when it first comes to the front.
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        // The flag is set before emitting, so a handler that activates the window again cannot
        // cause a second emit. Later activations only pass through.
        m_activated = true;
        emit activatedFirstTime();
    }
    // Every event, including that first activation, still goes to QDialog, so normal handling is
    // unchanged.
    return QDialog::event(event);
}

} // namespace kst
