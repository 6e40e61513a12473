// A table of points as a grid shows it: the titles of the visible columns and, per row, the id of the
// point and the texts of the same columns. The exports (text table, HTML, workbook) write it as it is.
#pragma once
#include <string>
#include <vector>

struct PointTable {
    std::vector<std::string> titles;                 // UTF-8
    std::vector<std::vector<std::string>> rows;      // one text per title, UTF-8
    std::vector<int> rowIds;                         // the point id of each row
};
