#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace zindle {

// One PDF holding the pages of `files` in their order: every object of
// every file copied byte for byte, streams untouched, only renumbered, and
// one page tree over all the pages. What belongs to the whole document (the
// catalog, the information dictionary) comes from the first file. Reads
// what Qt's PDF writer makes: one cross-reference table a file, no object
// streams, no encryption, one level of page tree with no entries a page
// would inherit, every object one well-formed value. Empty, with `error`
// set, for anything else. The bodies' meaning is not judged: they are
// copied as they are.
QByteArray mergePdfs(const std::vector<QByteArray>& files, QString& error);

}  // namespace zindle
