#pragma once

#include "core/AppContext.h"

#include <functional>

// The command frame of the main window's long operations: one runs at a time
// (context.menuBusy), and the banner pane is out of the way while it runs. The
// main window owns one and hands it to every command it starts.
class MenuBusy {
  public:
    explicit MenuBusy(AppContext& context) : context_(context) {}

    // Set by the main window: stop and hide its banner pane, and show it again
    // (the main window knows whether banner downloads are stopped).
    std::function<void()> hideBanner;
    std::function<void()> showBanner;

    bool busy() const { return context_.menuBusy; }

    // Marks a command as running for its scope: sets menuBusy and hides the
    // banner pane; clears menuBusy and shows the pane again at the end.
    class Hold {
      public:
        explicit Hold(MenuBusy& frame) : frame_(frame) {
            frame_.context_.menuBusy = true;
            if (frame_.hideBanner) frame_.hideBanner();
        }
        ~Hold() {
            frame_.context_.menuBusy = false;
            if (frame_.showBanner) frame_.showBanner();
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

      private:
        MenuBusy& frame_;
    };

  private:
    AppContext& context_;
};
