#pragma once
// The running text of a line-detail pane, as it reads: its pieces one after the other.

#include "compare_app/compare/comparison_lines.h"

#include <QString>

#include <vector>

namespace compare_app::compare {

inline QString DetailPaneText(const std::vector<DetailPiece> &aPieces)
{
    QString text;
    for (const DetailPiece &piece : aPieces)
        text += piece.text;
    return text;
}

} // namespace compare_app::compare
