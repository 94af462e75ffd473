!# syntax=docker/dockerfile:1
# Helo wrold: a Dockerfile coment
FROM debian:bookworm AS build
LABEL maintainer="someone@example.com" description="A helo wrold image"
ENV APP_HOME=/app GREETING="helo $USER from ${APP_HOME}"
ARG VERSION=1.0
WORKDIR $APP_HOME
COPY --from=build /src/out /app
run apt-get update && \
    # a coment line inside the continued command
    apt-get install -y curl && \

    echo "installed the mispeled tools" # not a coment in Docker? shell sees one
RUN ["/bin/sh", "-c", "echo exec form is not checked"]
CMD [ "python3", \
      "-m", "http.server" ]
ENTRYPOINT exec /app/start --verbose
ONBUILD RUN echo "onbuild helo"
HEALTHCHECK --interval=5m CMD curl -f http://localhost/ || exit 1
EXPOSE 8080
USER nobody
