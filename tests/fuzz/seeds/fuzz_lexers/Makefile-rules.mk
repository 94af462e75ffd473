 # Helo wrold: a makefile coment
CC ?= gcc
CFLAGS := -O2 -Wall # trailing coment
SRCS = main.c util.c \
	extra.c
OBJS = $(SRCS:.c=.o) ${EXTRA} $(patsubst %.c,%.o,$(wildcard src/*.c))
HASH = a\#b

all: $(OBJS) | dirs
	@echo "Linking the helo program $@ from $^"
	$(CC) $(CFLAGS) -o $@ $^ # shell coment in a recipe
	if [ -f x ]; then \
	  echo "continued recipe with a wrold"; \
	fi

clean: ; rm -f $(OBJS) 'quoted mesage'
.PHONY: all clean
-include deps.mk
ifeq ($(OS),Windows_NT)
  EXE := .exe
else
  EXE :=
endif
	for f in $$(ls *.c); do echo "$${f} helo $$HOME"; done; n=$$((1 + 2))
