/*
 * Builds the main window's menu bar and tool bar and registers each action under its object name
 * in entries_. Entries that carry a command report it through the single chosen(MainCommand)
 * signal. The constructor builds the menus, then the tool bar, then hides the administrator
 * entries; that last step needs the first two to have registered the entries. Afterwards entry()
 * and showAdministratorEntries find actions by name, and the window decides what each command
 * does.
 */
#include "app/MainMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QToolBar>

namespace {

// A small calendar sheet for the "Naptár" button.
QIcon calendarPicture() {
    // A 32-pixel square matches the tool bar's 32x32 icon size, and the transparent fill keeps the
    // corners outside the rounded sheet see-through.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 1.5));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(3.5, 5.5, 25, 23), 3, 3);
    // The red band covers the top 6 units of the sheet, like the header of a calendar page.
    painter.setBrush(QColor(200, 40, 40));
    painter.drawRect(QRectF(3.5, 5.5, 25, 6));
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    // Three rows of four small cells stand for the days: cells start at x 7, 12.5, 18 and 23.5 and
    // at y 14, 18.5 and 23.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            painter.drawRect(QRectF(7 + column * 5.5, 14 + row * 4.5, 3, 2.5));
    return QIcon(pixmap);
}

// The entries only the administrator login shows.
const QStringList& administratorEntries() {
    // Built once on first use. Every name here must already be in entries_ when
    // showAdministratorEntries runs, because it calls setVisible on whatever entries_.value
    // returns.
    static const QStringList names{
        QStringLiteral("mnuBelepoKodok"),   QStringLiteral("mnuNyomtatoLeurites"),
        QStringLiteral("mnuHibakereses"),   QStringLiteral("mnuAdatbazisEgyesites"),
        QStringLiteral("mnuTeaorValtozat"), QStringLiteral("mnuLetoltesStop")};
    return names;
}

}  // namespace

// The order matters: showAdministratorEntries looks the entries up by name, so both builders must
// have registered them first. Passing false keeps the administrator entries hidden until a login
// shows them.
MainMenus::MainMenus(QMainWindow& window) : QObject(&window), window_(window) {
    buildMenus();
    buildToolbar();
    showAdministratorEntries(false);
}

QAction* MainMenus::addEntry(QMenu* menu, const QString& name, const QString& caption,
                             const MainCommand* command, const QKeySequence& shortcut) {
    // The action is parented to the window, so the window owns it whether it lands in a menu or on
    // the menu bar itself.
    auto* entry = new QAction(caption, &window_);
    entry->setObjectName(name);
    if (!shortcut.isEmpty()) entry->setShortcut(shortcut);
    // A null command leaves the entry unconnected, so it shows but triggers nothing. Otherwise the
    // command is copied into the lambda, so the pointer only has to live until this call returns.
    // The capture shares the signal's name, hence this->chosen.
    if (command != nullptr)
        connect(entry, &QAction::triggered, this,
                [this, chosen = *command] { emit this->chosen(chosen); });
    // A null menu puts the entry straight on the menu bar as a top-level item that acts when
    // clicked.
    if (menu != nullptr)
        menu->addAction(entry);
    else
        window_.menuBar()->addAction(entry);
    // QHash::insert replaces an earlier action under the same name, so names must be unique across
    // the menus and the tool bar for entry() to find each one.
    entries_.insert(name, entry);
    return entry;
}

QAction* MainMenus::addEntry(QMenu* menu, const QString& name, const QString& caption,
                             MainCommand command) {
    // The address of the by-value parameter is enough, because the other overload copies the
    // command before returning. The empty key sequence means no shortcut.
    return addEntry(menu, name, caption, &command, {});
}

void MainMenus::buildMenus() {
    QMenuBar* bar = window_.menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // Commands with a shortcut go through the pointer overload, so they are held in locals; Ctrl+S
    // and Ctrl+K are bound here.
    const MainCommand printerSetup = MainCommand::PrinterSetup;
    addEntry(file, QStringLiteral("mnuNyomtatoBeallitas"), QStringLiteral("Nyomtató&beállítás"),
             &printerSetup, QKeySequence(QStringLiteral("Ctrl+S")));
    const MainCommand askExit = MainCommand::AskExit;
    addEntry(file, QStringLiteral("mnuKilepes"), QStringLiteral("&Kilépés"), &askExit,
             QKeySequence(QStringLiteral("Ctrl+K")));

    // Top-level entries like this one sit between the menus, in the order they are added.
    addEntry(nullptr, QStringLiteral("mnuBeadvanyok"), QStringLiteral("&BEADVÁNYOK(nyilvántartás)"),
             MainCommand::Register);

    QMenu* service = bar->addMenu(QStringLiteral("&Szervíz"));
    service->setObjectName(QStringLiteral("mnuSzerviz"));
    addEntry(service, QStringLiteral("mnuJavitas"), QStringLiteral("&Javítás"),
             MainCommand::Repair);
    addEntry(service, QStringLiteral("mnuTomorites"), QStringLiteral("&Tömörítés"),
             MainCommand::Compact);
    addEntry(service, QStringLiteral("mnuMentes"), QStringLiteral("&Mentés/Visszatöltés"),
             MainCommand::Backup);
    addEntry(service, QStringLiteral("mnuBelepoKodok"), QStringLiteral("&Belépő kódok"),
             MainCommand::EntryCodes);
    addEntry(service, QStringLiteral("mnuNyomtatoLeurites"),
             QStringLiteral("&Nyomtató file leürítés"), MainCommand::PrintFilePurge);
    // Kept for the administrator's habits: the entry has never done anything.
    addEntry(service, QStringLiteral("mnuHibakereses"), QStringLiteral("&Hibakeresés"), nullptr,
             {});
    addEntry(service, QStringLiteral("mnuAdatbazisEgyesites"),
             QStringLiteral("&Adatbázis egyesítés"), MainCommand::Merge);
    addEntry(service, QStringLiteral("mnuTeaorValtozat"),
             QStringLiteral("TEÁOR-&változat váltása…"), MainCommand::SwitchClassification);

    QMenu* masters = bar->addMenu(QStringLiteral("&Törzsek"));
    masters->setObjectName(QStringLiteral("mnuTorzsek"));
    addEntry(masters, QStringLiteral("mnuAlairok"), QStringLiteral("&Aláírók, képviselők"),
             MainCommand::Signatories);

    addEntry(nullptr, QStringLiteral("mnuTeaorVarazslo"), QStringLiteral("&TEÁOR Varázsló"),
             MainCommand::TeaorWizard);
    addEntry(nullptr, QStringLiteral("mnuTeaorKulcs25"), QStringLiteral("TEÁOR'&25 fordítókulcs"),
             MainCommand::TeaorKey25);

    QMenu* tools = bar->addMenu(QStringLiteral("&Eszközök"));
    tools->setObjectName(QStringLiteral("mnuEszkozok"));
    addEntry(tools, QStringLiteral("mnuNapiJotanacs"), QStringLiteral("Napi &jótanács"),
             MainCommand::MenuTips);
    addEntry(tools, QStringLiteral("mnuFrissites"), QStringLiteral("&Frissítés letöltése"),
             MainCommand::DownloadUpdate);
    addEntry(tools, QStringLiteral("mnuLetoltesStop"), QStringLiteral("&Letöltés stop"),
             MainCommand::StopDownloads);

    QMenu* help = bar->addMenu(QStringLiteral("&Segítség"));
    help->setObjectName(QStringLiteral("mnuSegitseg"));
    addEntry(help, QStringLiteral("mnuKezelesi"), QStringLiteral("&Kezelési segédlet"),
             MainCommand::Manual);
    const MainCommand about = MainCommand::MenuAbout;
    addEntry(help, QStringLiteral("mnuNevjegy"), QStringLiteral("&Névjegy"), &about,
             QKeySequence(QStringLiteral("Ctrl+A")));
}

void MainMenus::buildToolbar() {
    Toolbar1 = window_.addToolBar(QStringLiteral("Eszköztár"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    // The tool bar is fixed in place, and its 32-pixel icons are the size calendarPicture draws
    // at.
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(32, 32));
    const auto add = [this](const QString& key, const QString& toolTip, const QIcon& icon,
                            MainCommand command) {
        // The caption doubles as the tool tip. Each button is registered in entries_ and reports
        // its command through chosen, like a menu entry.
        QAction* button = Toolbar1->addAction(icon, toolTip);
        button->setObjectName(key);
        button->setToolTip(toolTip);
        connect(button, &QAction::triggered, this, [this, command] { emit chosen(command); });
        entries_.insert(key, button);
    };
    // Icons come from the window's current style, so they follow the platform's look.
    const auto standard = [this](QStyle::StandardPixmap icon) {
        return window_.style()->standardIcon(icon);
    };
    add(QStringLiteral("PageWork"), QStringLiteral("Nyomtatvány kitöltés /ADATFELVITEL/"),
        standard(QStyle::SP_FileDialogDetailedView), MainCommand::FormWork);
    add(QStringLiteral("Tippek"), QStringLiteral("Tippek"),
        standard(QStyle::SP_MessageBoxInformation), MainCommand::ToolbarTips);
    add(QStringLiteral("Naptar"), QStringLiteral("Naptár"), calendarPicture(),
        MainCommand::Calendar);
    add(QStringLiteral("Calc"), QStringLiteral("Számológép"), standard(QStyle::SP_ComputerIcon),
        MainCommand::Calculator);
    add(QStringLiteral("Nevjegy"), QStringLiteral("Készítette"),
        standard(QStyle::SP_DialogHelpButton), MainCommand::ToolbarAbout);
    add(QStringLiteral("Kilep"), QStringLiteral("Kilépés"), standard(QStyle::SP_DialogCloseButton),
        MainCommand::Close);
}

void MainMenus::showAdministratorEntries(bool shown) {
    // This only toggles visibility. Each name in administratorEntries must have been registered by
    // buildMenus, since the action returned by entries_.value is used directly.
    for (const QString& name : administratorEntries()) entries_.value(name)->setVisible(shown);
}
