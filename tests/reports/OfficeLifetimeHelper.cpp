// Starts the program's office and says its process group on stdout, then waits for a line on
// stdin and ends normally, its application object first — unless it is killed before. The
// lifetime test checks that the office is gone either way.
#include "CalcOffice.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

int main(int argc, char **argv)
{
    std::unique_ptr<QThread> starter;
    {
        QCoreApplication app(argc, argv);
        TCalcOffice &office = TCalcOffice::Instance();
        // Only the launch matters here, not the connection: the start goes on meanwhile.
        starter.reset(QThread::create([&office] {
            try {
                office.Start();
            } catch (const EAppError &) {
                // Ended before it answered.
            }
        }));
        starter->start();
        while (office.ProcessGroup() == 0)
            QThread::msleep(10);
        std::printf("%lld\n", office.ProcessGroup());
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
    }
    starter->wait();
    return 0;
}
