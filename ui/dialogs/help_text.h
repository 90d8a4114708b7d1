#pragma once
// The page of brief help shown in Memo1, one string per line.

#include <QStringList>

QStringList HelpLines();
