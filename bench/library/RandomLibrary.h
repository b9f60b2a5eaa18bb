#pragma once

// Ten thousand random cypher files in a hundred sub-folders, for the
// library's benchmarks.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>
#include <string>

#include "library/folder/LibraryFolder.h"

namespace {

constexpr int kFiles = 10000;
constexpr int kFolders = 100;

// A knot of one or two cords with 4 to 40 random crossings, as a cypher file.
std::string randomcypher(std::mt19937& random, int n) {
    auto letter = [](int i) { return static_cast<char>('a' + i); };
    std::string cords[2];
    const int count = 1 + static_cast<int>(random() % 2);
    for (int k = 0; k < count; ++k) {
        const int row = 2 + 3 * k;
        const int crossings = 4 + static_cast<int>(random() % 37);
        std::string& cord = cords[k];
        cord += std::string(" a") + letter(row) + 'a';
        for (int c = 1; c <= crossings; ++c) cord += std::string(" ") + letter(c) + letter(row) + (random() % 2 ? 'g' : 'h');
        cord += std::string(" ") + letter(crossings + 1) + letter(row) + 'a';
    }
    return "Zindle Version 4.x\r\nKnot " + std::to_string(n) + "\r\nAshley #" + std::to_string(n) + "\r\n\r\n" +
           cords[0] + "\r\n" + cords[1] + "\r\n\r\n12\r\n0\r\n";
}

// Made once for all the benchmarks.
struct Library {
    QTemporaryDir temp;
    QString dir;
    zindle::LibraryFolder warm{QString()};  // indexed once, for the refreshes and pages
    Library() {
        dir = temp.filePath(QStringLiteral("Zindle Library"));
        std::mt19937 random(42);
        for (int f = 0; f < kFolders; ++f) QDir().mkpath(QStringLiteral("%1/set %2").arg(dir).arg(f));
        for (int n = 0; n < kFiles; ++n) {
            QFile file(QStringLiteral("%1/set %2/knot %3.cyp").arg(dir).arg(n % kFolders).arg(n));
            file.open(QIODevice::WriteOnly);
            file.write(QByteArray::fromStdString(randomcypher(random, n)));
        }
        warm = zindle::LibraryFolder(dir);
        warm.refresh();
    }
};

}  // namespace
