"message("open quoted ${unclosed
still the string
set(Z [[open bracket argument
