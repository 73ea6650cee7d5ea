// A start of the program reduced to its single-instance check, run by SingleInstanceTest as a
// process of its own: prints "runs" or "ends"; with a second argument a copy that runs stays
// up until it is killed.
#include "SingleInstance.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TSingleInstance instance(QString::fromLocal8Bit(argv[1]));
    const bool runs = instance.Claim();
    std::fputs(runs ? "runs\n" : "ends\n", stdout);
    std::fflush(stdout);
    if (runs && argc > 2)
        return app.exec();
    return runs ? 0 : 1;
}
