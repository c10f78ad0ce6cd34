#pragma once

#include <QGroupBox>
#include <QList>

class AppContext;
class KeyFilter;
class QButtonGroup;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
enum class KeyRule;

// One search frame of the TEÁOR conversion key (frameOldFind, frameNewFind):
// the search text txt…Find, where to look ("Hol?": opt…Hol(0) "Kód",
// opt…Hol(1) "Tevékenységi kör", and any place added), the button cmd…Find
// and the progress bar prg…. The keys the text takes follow the place chosen.
// Enter in the text or the button asks for the search; the text taking the
// focus says so, as only one search runs at a time.
class TeaorSearchFrame : public QGroupBox {
    Q_OBJECT

  public:
    enum Place { Code = 0, Name = 1 };

    // prefix names the controls: "Old" gives txtOldFind, optOldHol(0) …
    TeaorSearchFrame(AppContext& context, const QString& caption, const QString& prefix,
                     const QString& buttonCaption, Place place, QWidget* parent);

    // Another place to look, opt…Hol(n) in the order added, with the keys it takes.
    void addPlace(const QString& caption, const QString& tip, KeyRule rule);
    int place() const;
    // The place chosen by the program: its keys, without moving the focus.
    void choosePlace(int place);

    QLineEdit* field() const { return field_; }
    QProgressBar* progressBar() const { return bar_; }
    // After a search the text keeps the focus, selected for the next one.
    void searchDone();

  signals:
    void searchRequested();
    void entered();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QRadioButton* makePlace(const QString& caption, KeyRule rule);

    QString prefix_;
    QLineEdit* field_ = nullptr;
    QButtonGroup* group_ = nullptr;
    QList<QRadioButton*> places_;
    QList<KeyRule> rules_;
    QPushButton* button_ = nullptr;
    QProgressBar* bar_ = nullptr;
    KeyFilter* filter_ = nullptr;
};
