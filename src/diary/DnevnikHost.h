#pragma once

class QWidget;

// What the diary window needs from the main window, which owns the current ration.
class IDnevnikHost {
public:
    // Whether the current ration may be replaced by another. With unsaved changes the main
    // window asks its question about saving them, over `over`: "Да" saves them first (false
    // when that did not happen), "Нет" lets them go.
    virtual bool MayReplaceRation(QWidget *over) = 0;

protected:
    ~IDnevnikHost() = default;
};
