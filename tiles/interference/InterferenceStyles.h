#pragma once

// The open list of a combo box draws its items, the current one included, in
// dark text on a plain background; set on the list itself (QComboBox::view())
// so that a style sheet given to the whole dialog or box later does not wash
// it out. Without it a box styled "background-color:white" shows its
// highlighted item as an empty white box.
inline constexpr char kComboListStyle[] =
    "QAbstractItemView{background-color:white;color:black;selection-background-color:#9EC8C7;"
    "selection-color:black;outline:0px;}QAbstractItemView::item{min-height:18px;color:black;}"
    "QAbstractItemView::item:selected{background-color:#9EC8C7;color:black;}"
    "QAbstractItemView::item:disabled{color:gray;}";
