# tests of the three-column menu
