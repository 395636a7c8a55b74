#pragma once

#include <QDateTime>
#include <QString>

// The PDF files that printing writes into the system's temporary folder. The daily work report
// hands its file to the desktop's PDF viewer, which reads it after the print action has ended,
// so the program cannot remove it at once; every such file carries the program's own name
// prefix instead, and the next start of the program removes those that are old.
namespace temporary_prints {

// The QTemporaryFile template of a new print file in the system's temporary folder.
QString file_template();

// The file name pattern of print files, for QDir's name filters.
QString name_filter();

// Removes the print files of the folder last modified more than a day before now. Files of
// other names, folders and links are left alone, and a file that cannot be removed stays.
// Returns how many were removed.
int remove_old(const QString& folder, const QDateTime& now);

}  // namespace temporary_prints
