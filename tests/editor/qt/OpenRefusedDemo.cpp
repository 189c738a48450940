// The main window as vxTorvin starts it (a project given on the command line
// opens), for OpenRefused.sh: every message is also printed on standard
// output, one line each ("message " and its text, line breaks as " | "),
// before its box is shown.
#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <string>

#include "editor/qt/Main.h"
#include "platform/SerialPortNames.h"
#include "platform/qt/QtMessagePresenter.h"
#include "platform/serial/QtSerialDeviceList.h"
#include "styling/gdiplus/FxGDIP.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    vx::SetMessagePresenter([](const vx::Message& message) {
        std::string line;
        for (char c : message.text)
            line += c == '\n' || c == '\r' ? std::string(" | ") : std::string(1, c);
        std::printf("message %s\n", line.c_str());
        std::fflush(stdout);
        return vx::PresentWithQMessageBox(message);
    });
    vx::UseSerialDeviceList(vx::MachineSerialDevices());
    std::uintptr_t gdiplusToken = 0;
    vx::GdiplusStartup(&gdiplusToken);
    int result = 0;
    {
        vx::TMainFrm mainFrm;
        mainFrm.show();
        result = app.exec();
    }
    vx::GdiplusShutdown(gdiplusToken);
    return result;
}
