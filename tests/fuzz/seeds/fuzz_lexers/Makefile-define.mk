 define HELP_TEXT
Usage: make [target] with a mispeled "word"
  # not a coment inside a define
define INNER
nested body
endef
still the outer body
endef
export HELP_TEXT
# a coment that goes on \
over the next line with a wrold
after: the comment
	@printf '%s\n' "$$HELP_TEXT"
	echo "open string \
	still the string, helo"
	echo done
override define OVERRIDDEN
body of an overridden define, not a coment
endef
