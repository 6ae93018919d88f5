// SPDX-License-Identifier: MIT
// Start-up: checks for a display, then builds the application and the main
// window and runs the event loop under the start-up guard.

#include "platform/ApplicationTitle.h"
#include "platform/DeferredIconStyle.h"
#include "platform/DisplayCheck.h"
#include "platform/GuardedApplication.h"
#include "ui/AboutWnd.h"
#include "ui/MainUnit.h"

#include <QString>

#include <cstdio>
#include <string>

int main(int /*argc*/, char** argv) {
    const std::string missing = tarvel::platform::MissingDisplayReason();
    if (!missing.empty()) {
        std::fprintf(stderr, "%s\n", tarvel::platform::NoDisplayLine(missing).c_str());
        return 1;
    }
    const std::string cannotOpen = tarvel::platform::NoDisplayLine("cannot open a display");
    tarvel::platform::ExitQuietlyOnFatalStartupMessage(cannotOpen.c_str());
    tarvel::platform::TGuardedApplication application(argv[0]);
    tarvel::platform::EndStartupWatch();
    QApplication::setStyle(new tarvel::platform::TDeferredIconStyle);

    return tarvel::platform::RunGuarded([] {
        tarvel::platform::SetApplicationTitle(QString());
        tarvel::TfrmMain frmMain;
        // Built hidden after the main window, destroyed before it.
        tarvel::TfrmAbout frmAbout(&frmMain);
        frmMain.AttachAboutBox(frmAbout);
        frmMain.show();
        QApplication::exec();
    });
}
