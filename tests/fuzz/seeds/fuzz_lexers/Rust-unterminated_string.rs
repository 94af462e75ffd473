let s = "a string left open at the end of the file \
