CREATE FUNCTION add_one(i integer) RETURNS integer AS $$
BEGIN
  -- coment inside the body
  RAISE NOTICE 'helo wrold from the body';
  RETURN i + 1;
END;
$$ LANGUAGE plpgsql;
CREATE FUNCTION f() RETURNS void AS $body$
  /* a body coment
     over lines */
  EXECUTE $q$ select 'inner' $q$;
  SELECT '$body$ in a string';
$body$ LANGUAGE plpgsql;
SELECT $$constant text$$, $1;
