# the three-column drop-down menu
