#pragma once

class QWidget;

// "Резервная копия…": asks where to write a copy of the database, writes it there through the
// engine's online backup, checked, and says where it went.
void ButBackupClick(QWidget *over);

// Start-up, before anything reads the database: a database file that cannot serve is offered
// the newest sound copy. "Да" puts the copy in its place, the damaged file kept beside it;
// "Нет", or no sound copy, leaves the file to be reported as it always was.
void OfferRestoreAtStart();
