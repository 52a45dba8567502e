# The picture manifest without its comments and with every BMP named as a PNG: browsers get
# compressed pictures. A picture drawn as both (the window's icon) is then listed once.
file(STRINGS ${IN} lines REGEX "^[^#]")
list(TRANSFORM lines REPLACE "\\.bmp\t" ".png\t")
list(REMOVE_DUPLICATES lines)
list(JOIN lines "\n" text)
file(WRITE ${OUT} "${text}\n")
