#pragma once
// The main window's menus, popup menus and toolbars: the tables of their items, the widgets made
// from them, and the toolbar row (the buttons, the time and score boxes, the lines below them).
// Every item runs a command of the window; a toolbar button runs its menu item and follows its
// enabling and check mark.

#include "platform/Ports.h"
#include "storage/Preferences.h"

#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;

namespace kst {

class EndOfGameQueue;
class GameCatalogue;
class MainWindow;
class SessionStore;

class MainMenus : public QObject
{
    Q_OBJECT

public:
    // The menu bar, the popup menus and both toolbars on the window's table widget.
    MainMenus(MainWindow& window, EndOfGameQueue& endOfGame);

    // A menu item or popup item by its object name.
    QAction* action(const char* name) const { return m_actions.at(name); }
    // On as asked, unless the item still waits for the window it opens.
    void setCommandEnabled(const char* name, bool on);

    // ---- the toolbar row ----
    // The large or the small toolbar shown, its popup's check marks as they stand.
    void applyToolbarSize(bool large);
    // Flat or raised buttons at their fixed places, with their hints when the player wants them.
    void applyButtonStyle(bool flat);
    // The toolbars, the lines below them and the time and score boxes across the table's width.
    void layoutToolbarRow();
    // The height of the toolbar shown; 0 without one.
    int toolbarHeight() const;
    // The time and score boxes' values.
    void showTime(const QString& text);
    QString timeText() const;
    void showScore(int score);
    // The status bar along the bottom of the table, shown or not.
    void placeStatusBar(bool shown);

    // ---- popup menus ----
    // The table's popup menu at a point of the table widget.
    void popupTableMenu(QPoint at);
    // The "Favorite games" list at the end of the Game menu, from the stored names; choosing one
    // plays it.
    void rebuildFavourites(const std::vector<std::string>& favourites, const GameCatalogue& catalogue,
                           std::function<void(int gameId, const std::string& name)> play);

private:
    // One item of a menu. Without a command it waits, disabled, for the window it opens.
    struct MenuItem {
        MenuItem() = default; // a separator
        MenuItem(const char* name, const char* caption, const char* shortcut = "", std::function<void()> run = {},
                 bool checkable = false)
            : name(name), caption(caption), shortcut(shortcut), run(std::move(run)), checkable(checkable)
        {
        }
        const char* name = nullptr;
        const char* caption = "";
        const char* shortcut = "";
        std::function<void()> run;
        bool checkable = false;
    };
    QMenu* addMenu(QMenu* menu, const char* name, std::initializer_list<MenuItem> items);
    void createMenus();
    void createToolbars();
    void createPopupMenus();
    // A solver switch written to CFG.DAT as its check mark stands.
    void writeSwitch(Switch which, const char* name);

    MainWindow& m_window;
    EndOfGameQueue& m_endOfGame;
    SessionStore& m_store;
    Ports m_ports;
    QWidget& m_table;

    std::map<std::string, QAction*> m_actions; // by object name, menus and popup menus
    std::set<const QAction*> m_waiting;        // items whose windows are not in the program yet
    QMenu* m_tablePopupMenu = nullptr;
    QMenu* m_gameMenu = nullptr;
    QAction* m_favouritesSeparator = nullptr; // with the list below: only while there are favourites
    QMenu* m_favouritesMenu = nullptr;

    QWidget* m_largeToolbar = nullptr;
    QWidget* m_smallToolbar = nullptr;
    std::vector<QToolButton*> m_largeButtons;
    std::vector<QToolButton*> m_smallButtons;
    std::vector<QFrame*> m_separators;
    QFrame* m_timePanel = nullptr;
    QLabel* m_timeLabel = nullptr;
    QFrame* m_scorePanel = nullptr;
    QLabel* m_scoreLabel = nullptr;
    QFrame* m_greyLinePanel = nullptr;
    QFrame* m_blackLinePanel = nullptr;
    QFrame* m_statusBarPanel = nullptr;
};

} // namespace kst
