// A diary as a person keeps it, for the pictures of the charts: most days recorded from a few
// home meals of the shipped catalogue, some days above a norm of 2 100 kcal (feasts on
// weekends), some days forgotten, and a weight that falls slowly, weighed on most mornings.
#pragma once

#include <QDate>

// Records the `days` days up to `today` (today included) and stores the norm. The same days
// come out on every run.
void RecordSampleDiary(const QDate &today, int days);
