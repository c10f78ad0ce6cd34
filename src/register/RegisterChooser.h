#pragma once

#include "app/FormWindow.h"
#include "reference/ListDefinition.h"

#include <QString>

class AppContext;
class ListView;
class QLabel;
class QProgressBar;
class QPushButton;

// The common form of the two choosers of the guided flows: a list, an
// explanation, and "Kiválaszt", the button for a new record and "Mégsem". The
// outcome is in WindowResult: 1 chosen, 2 a new record asked for, 3 cancelled;
// a choice also sets the code that the concrete chooser returns.
class RegisterChooser : public FormWindow {
    Q_OBJECT
  public:
    struct Texts {
        QString caption;
        QString listName;
        QString newName;
        QString newCaption;
        QString explanation;
        QString nothingChosen;
    };

    // name: the concrete chooser's given name. progress: the main window's bar,
    // shown while the list loads.
    RegisterChooser(AppContext& context, const QString& name, const Texts& texts,
                    QProgressBar* progress, QWidget* parent);

    ListView* list() const { return list_; }

    QSize sizeHint() const override { return {760, 500}; }

  public slots:
    // Escape and the close box count as "Mégsem".
    void reject() override;

  protected:
    void firstShown() override;

    // What the list shows.
    virtual ListDefinition listDefinition() const = 0;
    // Whether the button for a new record and its explanation are hidden.
    virtual bool hidesNew() const = 0;
    // Takes the chosen code into the program-wide value it returns in.
    virtual void takeCode(int code) = 0;

    AppContext& context_;

  private:
    void load();
    void choose();
    void askNew();
    void finish(int windowResult);

    Texts texts_;
    QProgressBar* progress_ = nullptr;
    ListView* list_ = nullptr;
    QLabel* lblMagyarazat = nullptr;
    QPushButton* cmdKivalaszt = nullptr;
    QPushButton* cmdUj = nullptr;
    QPushButton* cmdMegsem = nullptr;
};
