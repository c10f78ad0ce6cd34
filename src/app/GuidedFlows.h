#pragma once

#include "register/ItemsEditorCall.h"

#include <QString>
#include <functional>

class AppContext;
class MenuBusy;

// The windows a guided flow opens, each modal: the call returns once the window
// has closed, and the window reports through WindowResult, WorkCegkod and
// WorkDokkod of the context.
struct FlowWindows {
    std::function<void()> companyChooser;     // frmCegValaszt
    std::function<void()> submissionChooser;  // frmDokValaszt, for WorkCegkod
    std::function<void()> newCompany;         // frmUjCegRogzit
    std::function<void()> newSubmission;      // frmUjDokrogzit, for WorkCegkod
    std::function<void(const ItemsEditorCall&)> itemsEditor;
    // The register browser, with its caller code (empty when the user opened it).
    std::function<void(const QString& callProg)> registerBrowser;
};

// The commands behind the main window's start buttons, without the window:
// which window comes next and which program-wide values each step sets. Every
// command runs under the command frame: nothing happens while another one runs.
class GuidedFlows {
  public:
    // How a flow ended.
    enum class End {
        Busy,          // another command was running; nothing happened
        Stopped,       // a window was left without a result
        NoCompany,     // "Valótlan cégkód, a folyamat leáll!"
        NoSubmission,  // "Valótlan dokkód, a folyamat leáll!"
        Completed,     // the editor and the browser were shown
        Failed,        // a run-time error ended the flow silently
    };

    GuidedFlows(AppContext& context, MenuBusy& menuBusy, FlowWindows windows)
        : context_(context), menuBusy_(menuBusy), windows_(std::move(windows)) {}

    // The caller code the register browser gets at the end of a flow.
    static QString callerCode(int startFlow);

    // Runs the flow of a start button (StartFlow 11, 12, 21 or 22). At its end,
    // on every path, StartFlow, WindowResult, WorkCegkod and WorkDokkod are 0.
    End run(int startFlow);

    // "BEADVÁNYOK (nyilvántartás)": the register browser with no work codes.
    // From the start button and the menu the command holds the frame while the
    // browser is open; the toolbar only tests it.
    bool openRegister(bool holdFrame);

    FlowWindows& windows() { return windows_; }

  private:
    End newRequest();
    End storedRequest();
    End newCompany();
    End storedCompany();
    // Steps 3 to 7: a new submission of WorkCegkod, the editor and the browser.
    End newSubmissionOfWorkCompany(const QString& callProg);
    // Steps 6 and 7.
    End editAndBrowse(int workItem, const QString& callProg);
    bool ended() const;
    void stop(const QString& text);

    AppContext& context_;
    MenuBusy& menuBusy_;
    FlowWindows windows_;
};
