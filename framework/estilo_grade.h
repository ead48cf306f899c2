#pragma once

class QAbstractItemView;

// The "Windows Standard" grid style sheet that grid screens share: white and (241, 240, 237)
// alternating rows, (222, 222, 188) headers, white on (10, 36, 106) selection, Verdana 8 pt.
void aplicaEstiloGrade(QAbstractItemView* grade);
