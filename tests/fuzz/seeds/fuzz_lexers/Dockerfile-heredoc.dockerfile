!FROM alpine
RUN <<EOF
echo "helo from a here-document"
# a shell coment in the body
EOF
COPY <<-'CONF' /etc/app.conf
	setting = wrold
	CONF
RUN echo "open string \
continued string text" && \
    echo done
CMD echo "unterminated at the end
