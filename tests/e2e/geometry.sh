# Where the map area lies on the screen: without a window manager the window's client
# area starts at its stored position (356, 110); the map area sits 272 pixels right of it
# and 30 below the menu bar.
menu_bar_height=${MENU_BAR_HEIGHT:-18}
map_x=272
map_y=$((menu_bar_height + 30))
map_left=$((356 + map_x))
map_top=$((110 + map_y))

# cell_centre ROW COLUMN: the screen point in the middle of a cell.
cell_centre() {
    echo $((map_left + 15 * $2 + 1 + 7)) $((map_top + 15 * $1 + 7 + 7))
}
