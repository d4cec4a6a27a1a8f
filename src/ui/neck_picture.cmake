# the neck picture and the icon as resources, and their decoder
