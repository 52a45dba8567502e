# The picture manifest with every BMP named as a PNG: browsers get compressed pictures.
file(READ ${IN} text)
string(REGEX REPLACE "\\.bmp\t" ".png\t" text "${text}")
file(WRITE ${OUT} "${text}")
