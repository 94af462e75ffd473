local x = 'continued to the end \
